#pragma once

// The watermark printed across a text's pages, a direct child of the
// root:
//
//   <Watermarking Text="DRAFT"/>
//
// Reading first clears the watermark, then takes the element's "Text"
// (empty when absent); each change is announced as "Watermark Changed"
// with the new text, so a file without the element ends with no watermark.

#include <string>

#include "QMXMLSection.h"

class QMMultiPageText;

class QMXMLWatermarkNode : public QMXMLSection {
public:
    explicit QMXMLWatermarkNode(QMMultiPageText& text) : fText(text) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    void SetWatermark(const std::string& watermark);

    QMMultiPageText& fText;
};
