#pragma once

// The reader and writer factory of a text's content: a content element
// ("Content", or a title page's or header's) holds one "Paragraph" per
// paragraph, each holding its styled runs as "Text" elements:
//
//   <Content>
//     <Paragraph Alignment="Left" ... ><Text Font="Courier" ...>Hello</Text></Paragraph>
//     <Paragraph ...><Tabstops>...</Tabstops></Paragraph>
//   </Content>
//
// Paragraph marks are not stored: each "Paragraph" is one paragraph. The
// factory picks the reader of each element by its name; QMSPXMLText is the
// factory of a script's content.
//
// Reading gathers the characters and formats of the content and puts them
// into the text in one piece when the content ends (Flush): one insertion,
// then each paragraph's format and the format of each run that has one.
// An embedded object read on the way (a dual-dialogue block) waits with the
// characters and goes in at its place when they do. A reader that must see
// the text itself flushes first.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QMFontDesc.h"
#include "QMGenericRange.h"
#include "QMXMLNodeReader.h"
#include "QMXMLNodeWriter.h"
#include "QMXMLParagraphFormat.h"
#include "QMXMLStyleRuns.h"

class QMElement;
class QMEmbeddedRef;
class QMTxText;
class QMXMLCursor;

class QMXMLText {
public:
    QMXMLText(QMXMLCursor& cursor, QMTxText& text);
    virtual ~QMXMLText();
    QMXMLText(const QMXMLText&) = delete;
    QMXMLText& operator=(const QMXMLText&) = delete;

    // A reader for the cursor's current node: "Paragraph", "Text" and
    // "Tabstops" have one; anything else (text nodes included) gets the
    // null reader.
    virtual std::unique_ptr<QMXMLNodeReader> CreateReader();
    // The same for the cursor's node of that name (its name asked once).
    std::unique_ptr<QMXMLNodeReader> CreateReaderNamed(std::string_view name);
    // The writer of the paragraph (without its mark) under the cursor's
    // current element; only while WriteContent runs.
    virtual std::unique_ptr<QMXMLNodeWriter> CreateWriter(QMGenericRange<int> paragraph);

    // With the cursor on the content element's parent: reads the element
    // into the end of the text (nothing when it is absent), with drawing
    // held, leaving the selection at the end of the text.
    void ReadContent(std::string_view name);
    // Appends the element with every paragraph of the text: an empty last
    // paragraph after a final mark too, and one empty paragraph for an
    // empty text.
    void WriteContent(std::string_view name);
    // The same with the cursor on the content element itself (a note's
    // paragraphs stand in its "ScriptNote").
    void ReadParagraphs();
    // The paragraphs WriteContent writes, under the cursor's current element.
    void WriteParagraphs();

    // The length the text has with what was read and not put in yet.
    int32_t GetReadLength() const;
    // Appends characters after what was read; answers where they start.
    int32_t AppendChars(std::string_view chars);
    // An object goes in after what was read so far, when that is put in;
    // `make` makes it then (never null).
    using EmbeddedRefMaker = std::function<std::unique_ptr<QMEmbeddedRef>()>;
    void AppendEmbeddedRef(EmbeddedRefMaker make);
    // A run over the range takes the valid attributes of the descriptor.
    void AddRunFormat(QMGenericRange<int> run, const QMFontDesc& desc);
    // The paragraph that starts at the offset takes the format.
    void AddParagraph(int32_t start, QMXMLParagraphFormat format);
    // Puts what was read into the text and formats it.
    virtual void Flush();

    // The paragraph being read: its format collects what its children
    // give (tab stops). Null between paragraphs.
    QMXMLParagraphFormat* GetCurrentParagraph() const { return fCurrent; }
    void SetCurrentParagraph(QMXMLParagraphFormat* format) { fCurrent = format; }

    QMXMLCursor& GetCursor() const { return fCursor; }
    QMTxText& GetText() const { return fText; }

protected:
    // The text's style runs during WriteContent.
    const QMXMLStyleRuns& GetStyleRuns() const;

    // Before the paragraphs of one flush take their formats, one by one:
    // each one's element (null where it has none), in text order, each
    // one's range with its mark (as ApplyParagraph's `whole`), and the
    // range they cover.
    virtual void PrepareParagraphs(const std::vector<const QMElement*>& /*elements*/,
                                   const std::vector<QMGenericRange<int>>& /*wholes*/, QMGenericRange<int> /*all*/) {}
    // Gives a paragraph its format. `text` is its characters, `whole` the
    // same with its mark (equal for the last paragraph, which has none):
    // the engine formats a paragraph only over a range that holds
    // something, so an empty paragraph is formatted through its mark.
    virtual void ApplyParagraph(const QMXMLParagraphFormat& format, QMGenericRange<int> text,
                                QMGenericRange<int> whole);

private:
    // A paragraph read, waiting for the flush with the whole content. Most
    // give only attributes and an element: the rest of a format (tab
    // stops, records, user data, a scene's properties, notes) is kept
    // whole apart, only for a paragraph that has any, so that a long
    // script's paragraphs wait in a third of the memory.
    struct Paragraph {
        int32_t start;
        const QMElement* element;
        QMParagraphDesc desc;
        std::unique_ptr<QMXMLParagraphFormat> full;  // desc and element above unused then
    };
    struct Run {
        QMGenericRange<int> range;
        QMFontDesc desc;
    };
    // An object waiting to go in after the first `charsBefore` of fChars.
    struct Embed {
        size_t charsBefore;
        EmbeddedRefMaker make;
    };

    void InsertCharsAndEmbeds();

    QMXMLCursor& fCursor;
    QMTxText& fText;
    QMXMLParagraphFormat* fCurrent = nullptr;
    std::unique_ptr<QMXMLStyleRuns> fStyleRuns;
    std::string fChars;
    // A deque: growing it never copies the formats read so far.
    std::deque<Paragraph> fParagraphs;
    std::vector<Run> fRuns;
    std::vector<Embed> fEmbeds;
};
