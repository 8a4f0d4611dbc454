#pragma once

// The readers of a "Paragraph": each begins a new paragraph after what was
// read (the first paragraph of an empty text uses the text's existing one)
// and gathers the paragraph's format from its attributes and children; its
// "Text" runs append to it. The content factory applies the format when
// the content goes into the text (QMXMLText::Flush).

#include "QMXMLNodeReader.h"
#include "QMXMLParagraphFormat.h"

class QMSPText;

class QMXMLParagraphNodeReader : public QMXMLNodeReader {
public:
    using QMXMLNodeReader::QMXMLNodeReader;

    // The walk, then the paragraph is handed to the factory.
    void Read() override;
    void ReadBody() override {}
    // The paragraph attributes, into the format's descriptor.
    void ReadAttributes() override;
    // Begins the paragraph; its children read into it.
    void Finish() override;

protected:
    QMXMLParagraphFormat& GetFormat() { return fFormat; }

private:
    QMXMLParagraphFormat fFormat;
    QMXMLParagraphFormat* fOuter = nullptr;
    int32_t fStart = 0;
};

// A plain text's paragraph.
class QMXMLTextParagraphNodeReader : public QMXMLParagraphNodeReader {
public:
    using QMXMLParagraphNodeReader::QMXMLParagraphNodeReader;
};

// A script paragraph: also its element ("Type", Action when the element
// list has none of that name), scene number, bookmark and label.
class QMXMLSPParagraphNodeReader : public QMXMLParagraphNodeReader {
public:
    QMXMLSPParagraphNodeReader(QMSPText& text, QMXMLText& factory, QMXMLCursor& cursor)
        : QMXMLParagraphNodeReader(factory, cursor), fScript(text) {}

    void ReadAttributes() override;

private:
    QMSPText& fScript;
};
