#pragma once

// The writers of a "Paragraph": its attributes, then its runs, one "Text"
// per style run (an empty paragraph gets one empty "Text"), then, in a
// plain text, its "Tabstops". A script paragraph writes its format only
// where it differs from its element's, and its element as "Type" with its
// scene number, bookmark and label.

#include <memory>
#include <optional>

#include "QMFontDesc.h"

#include "QMGenericRange.h"
#include "QMParagraphDesc.h"
#include "QMXMLNodeWriter.h"

class QMElement;
class QMSPText;
class QMTxText;
class QMXMLStyleRuns;

class QMXMLParagraphNodeWriter : public QMXMLNodeWriter {
public:
    // The paragraph's offsets, without its mark, and the text's runs
    // (borrowed).
    QMXMLParagraphNodeWriter(QMTxText& text, QMXMLCursor& cursor, QMGenericRange<int> paragraph,
                             const QMXMLStyleRuns& runs)
        : QMXMLNodeWriter(cursor, "Paragraph"), fText(text), fParagraph(paragraph), fRuns(runs) {}

    void Write() override;

protected:
    virtual void WriteAttributes();
    virtual void WriteRuns();
    // A style run clipped to the paragraph, with its format when known; an
    // object run holds an embedded object.
    virtual std::unique_ptr<QMXMLNodeWriter> CreateRunWriter(QMGenericRange<int> run,
                                                             std::optional<QMFontDesc> font);
    virtual std::unique_ptr<QMXMLNodeWriter> CreateObjectWriter(QMGenericRange<int> run,
                                                                std::optional<QMFontDesc> font);
    QMParagraphDesc GetParagraphDesc() const;

    QMTxText& GetText() const { return fText; }
    QMGenericRange<int> GetParagraph() const { return fParagraph; }
    const QMXMLStyleRuns& GetRuns() const { return fRuns; }

private:
    QMTxText& fText;
    QMGenericRange<int> fParagraph;
    const QMXMLStyleRuns& fRuns;
};

class QMXMLTextParagraphNodeWriter : public QMXMLParagraphNodeWriter {
public:
    using QMXMLParagraphNodeWriter::QMXMLParagraphNodeWriter;

protected:
    void WriteRuns() override;
    // A header field is written as its "DynamicLabel".
    std::unique_ptr<QMXMLNodeWriter> CreateObjectWriter(QMGenericRange<int> run,
                                                        std::optional<QMFontDesc> font) override;
};

class QMXMLSPParagraphNodeWriter : public QMXMLParagraphNodeWriter {
public:
    QMXMLSPParagraphNodeWriter(QMSPText& text, QMXMLCursor& cursor, QMGenericRange<int> paragraph,
                               const QMXMLStyleRuns& runs);
    ~QMXMLSPParagraphNodeWriter() override;

    // The paragraph, then its record's user data.
    void Write() override;

protected:
    void WriteAttributes() override;
    std::unique_ptr<QMXMLNodeWriter> CreateRunWriter(QMGenericRange<int> run, std::optional<QMFontDesc> font) override;
    std::unique_ptr<QMXMLNodeWriter> CreateObjectWriter(QMGenericRange<int> run,
                                                        std::optional<QMFontDesc> font) override;

private:
    void WriteNotes();

    QMSPText& fScript;
    // The element at the paragraph's start (the default element where none).
    std::unique_ptr<QMElement> fElement;
};
