#pragma once

// The text object's editing (QMTxText's sixth layer): reading and changing
// the text (QMTxTextEditing.cpp), typed keys (QMTxTextKeys.cpp), the
// sentence around a position (QMTxTextSentences.cpp) and clipboard scraps
// (QMTxTextScrap.cpp). Every edit follows one protocol: resolve the ranges,
// prepare the display, record an undo step, call the engine, gather change
// flags, post notifications. A read-only text refuses every edit with a
// QMException; keys that would edit it are left unhandled.

#include <cstdint>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QMAutoCapitalizer.h"
#include "QMSentence.h"
#include "QMTextPiece.h"
#include "QMTxTextFormatting.h"

class QMMouseEvent;
class QMMemObject;
class QMTxScrapBase;
class QMTxScrapText;
class QMTxText;

class QMTxTextEditing : public QMTxTextFormatting {
public:
    // Reading (QMTxTextEditing.cpp).
    std::string GetText(const QMRangeSpec& range, QMCaseStyles caseStyles, QMObjectMarks marks) override;
    using QMTxWrapper::GetCharAt;
    uint8_t GetCharAt(const QMTextPosition& position) override;
    int32_t GetOffsetInParagraph(const QMTextPosition& position);

    // Editing (QMTxTextEditing.cpp).
    void InsertText(const std::string& text, const QMRangeSpec& range, QMKeepFormat keepFormat,
                    QMRedraw redraw) override;
    // The pieces (offsets ascending) go in as InsertText would put each in
    // at an insertion point there, keeping the format, from the last to the
    // first: the same text, runs, undo steps and selection after, with one
    // engine call, one balancing of the blocks and one notice for all.
    // `afterEach` runs after each piece, with the text as the single
    // insertions would leave it then. When the selection holds a piece's
    // offset the pieces go in one at a time.
    virtual void InsertTexts(const std::vector<QMTextPiece>& pieces, QMRedraw redraw,
                             const std::function<void(const QMTextPiece&)>& afterEach = {});
    // Keeps the paragraph mark when the range ends with a paragraph's mark
    // but does not start that paragraph.
    void DeleteText(const QMRangeSpec& range) override;
    // The source must be a text object; another kind of text is refused.
    QMGenericRange<int> PasteText(QMTextInterface& source, const QMRangeSpec& range) override;
    QMGenericRange<int> ReplaceText(const std::string& text, const QMRangeSpec& range) override;
    // Types the string at the selection as one typing action.
    virtual void TypeText(const std::string& text);
    // Engine calls alone: no undo, change flags or notifications.
    virtual void DeleteRangeRaw(const QMRangeSpec& range);
    void InsertTextRaw(std::string_view text, const QMRangeSpec& range);
    // The characters put in place of as many at `at` when nothing else
    // changes (TxReplaceCharsInPlace); false, nothing done, otherwise.
    bool ReplaceCharsInPlaceRaw(int32_t at, std::string_view text);
    void InsertTextFrom(const QMTxText& other, const QMRangeSpec& range);

    bool MoveSelection(const QMSelectionMove& request) override;
    void MoveSelectionBy(int32_t count, QMRedraw redraw) override;

    // Keys (QMTxTextKeys.cpp).
    void CharTyped(QMKeyEvent& event) override;
    void KeyDown(QMKeyEvent& event) override { CharTyped(event); }
    // Navigation and deletion keys; marks the event handled when it acted.
    virtual void HandleKey(QMKeyEvent& event);
    void DeleteWordBackward();
    void DeleteWordForward();
    // Told of every mouse press the text's mouse listener tracks.
    virtual void HandleMouseEvent(QMMouseEvent&) {}
    // The sentence around the position (QMTxTextSentences.cpp).
    QMSentence GetSentenceAt(const QMTextPosition& position);

    // A new text holding a copy of the range with its formats but without
    // adornments (misspelling marks); an empty range gives an empty text.
    std::unique_ptr<QMTxText> CopyRangeToNewText(const QMRangeSpec& range);

    // Clipboard scraps (QMTxTextScrap.cpp). A new empty scrap for a stored
    // scrap of the given kind: a plain one for this text.
    virtual std::unique_ptr<QMTxScrapText> CreateScrapText(const QMTxScrapBase& kind);
    // The scrap's text becomes a copy of the range, its state the range's.
    virtual void CopyToScrap(QMTxScrapText& scrap, const QMRangeSpec& range);
    // The kind of scrap a copy of this text makes (QMScrapKind): plain.
    virtual int32_t GetCopyScrapKind() const;
    std::unique_ptr<QMTxScrapText> CopyRange(const QMRangeSpec& range);
    // Puts a blank at either end of the scrap's text where the scrap and
    // the text around the offset lack one; answers where to insert.
    virtual int32_t AdjustPasteSpacing(QMTxScrapText& scrap, int32_t offset);
    virtual void AfterPasteScrap(QMTxScrapText&, int32_t) {}
    // Replaces the range by the scrap's text; answers the inserted range.
    virtual QMGenericRange<int> PasteScrap(QMTxScrapText& scrap, const QMRangeSpec& range);
    // Damaged bytes throw "Corrupted file" before the text changes.
    QMGenericRange<int> PasteScrapMemory(QMMemObject& block, const QMRangeSpec& range) override;
    // Plain text from another program (a paste, a drop) over the range,
    // paragraphs ending with returns; a plain text takes it as it stands.
    // Answers the inserted range.
    virtual QMGenericRange<int> PasteForeignText(const std::string& text, const QMRangeSpec& range);

protected:
    using QMTxTextFormatting::QMTxTextFormatting;

    // Around typing over a selection, and after every typed key.
    virtual void BeforeTypingReplace() {}
    virtual void AfterTypingReplace() {}
    virtual void AfterKey(QMKeyEvent&) {}
    virtual bool IsAutoCapitalizeOn() const { return false; }

private:
    // The navigation and deletion keys of HandleKey.
    void HandleEditingKey(QMKeyEvent& event);

    QMAutoCapitalizer fAutoCapitalizer;
};
