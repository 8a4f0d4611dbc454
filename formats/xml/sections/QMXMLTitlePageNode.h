#pragma once

// "TitlePage": a script's title page, a text of its own with its own header
// and footer and view:
//
//   <TitlePage>
//     <HeaderAndFooter ...> ... </HeaderAndFooter>
//     <Content><Paragraph ...> ... </Paragraph></Content>
//     <TextState .../>
//   </TitlePage>
//
// Without the element the title page stays as the document reader left it
// (emptied), its header, footer and view unchanged.

#include "QMXMLSection.h"

class QMMultiPageText;

class QMXMLTitlePageNode : public QMXMLSection {
public:
    explicit QMXMLTitlePageNode(QMMultiPageText& titlePage) : fTitlePage(titlePage) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMMultiPageText& fTitlePage;
};
