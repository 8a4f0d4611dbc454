#pragma once

// "HeaderAndFooter": whether the header and the footer are shown (on the
// first page too), the number of the first page and the two texts, whose
// fields (page number, date, ...) stand as "DynamicLabel" elements:
//
//   <HeaderAndFooter HeaderVisible="Yes" HeaderFirstPage="No" FooterVisible="No"
//                    FooterFirstPage="Yes" StartingPage="1">
//     <Header><Paragraph ...><DynamicLabel Type="Page #"/><Text>.</Text></Paragraph></Header>
//     <Footer><Paragraph ...><Text> </Text></Paragraph></Footer>
//   </HeaderAndFooter>
//
// Reading always empties both texts first: a file without the element has
// an empty header and footer and keeps the flags and the starting page.
// A flag other than "Yes" or "No" keeps its value.

#include "QMXMLSection.h"

class QMHeaderMgr;

class QMXMLHeaderFooterNode : public QMXMLSection {
public:
    explicit QMXMLHeaderFooterNode(QMHeaderMgr& headers) : fHeaders(headers) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMHeaderMgr& fHeaders;
};
