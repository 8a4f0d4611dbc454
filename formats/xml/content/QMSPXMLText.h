#pragma once

// The reader and writer factory of a script's content: script paragraphs
// (with their element, scene number, bookmark and label) and runs written
// against their element's font. Tab stops stored in script content are
// not applied: a script paragraph's tab stops are its element's.

#include <map>
#include <vector>

#include "QMXMLText.h"

class QMElement;
class QMSPText;
class QMXMLDualDialogueBatch;

class QMSPXMLText : public QMXMLText {
public:
    QMSPXMLText(QMXMLCursor& cursor, QMSPText& text);
    ~QMSPXMLText() override;

    std::unique_ptr<QMXMLNodeReader> CreateReader() override;
    std::unique_ptr<QMXMLNodeWriter> CreateWriter(QMGenericRange<int> paragraph) override;

    QMSPText& GetScriptText() const { return fScript; }
    void Flush() override;
    // The dual-dialogue blocks read since the content last went in.
    QMXMLDualDialogueBatch& GetDualDialogueBatch();
    // A dual-dialogue block goes in next, at the read length: its paragraph
    // takes the space a cue has above it unless the file gives its own.
    void AppendDualDialogue(EmbeddedRefMaker make);

protected:
    // The element most of the paragraphs have is given to all of them at
    // once; then each other element to all of its paragraphs in one pass
    // (the engine tidies its runs and marks the text for layout once a
    // pass, not once a paragraph). Overlapping paragraphs (an odd file)
    // are left to take their own one by one.
    void PrepareParagraphs(const std::vector<const QMElement*>& elements,
                           const std::vector<QMGenericRange<int>>& wholes, QMGenericRange<int> all) override;
    // The element (its character and paragraph style, the characters'
    // format before any run's own), the paragraph record's texts, then the
    // attributes the file gives (space before in lines of the element's
    // font, as element settings hold it).
    void ApplyParagraph(const QMXMLParagraphFormat& format, QMGenericRange<int> text,
                        QMGenericRange<int> whole) override;

private:
    void ApplyElement(const QMElement& element, QMGenericRange<int> whole);
    void ApplyRecord(const QMXMLParagraphFormat& format, int32_t start);
    void AnchorNotes(const QMXMLParagraphFormat& format, int32_t start);
    void ApplyDesc(const QMXMLParagraphFormat& format, QMGenericRange<int> whole);

    QMSPText& fScript;
    // What each element's paragraphs of the content being put in need
    // beyond the element's styles (ApplyElement).
    std::map<const QMElement*, QMFontDesc> fFontChanges;
    // The element given to the whole content being put in.
    const QMElement* fCommonElement = nullptr;
    // Whether PrepareParagraphs gave every paragraph of the content being
    // put in its element's styles.
    bool fElementsApplied = false;
    std::unique_ptr<QMXMLDualDialogueBatch> fDualDialogue;
    // Where the dual-dialogue blocks of the content being put in start, in
    // text order.
    std::vector<int32_t> fDualDialogueStarts;
};
