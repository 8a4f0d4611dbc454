#pragma once

// The text of one script: every paragraph carries an element of the
// script's element list (through its paragraph style) and per-paragraph
// data (paragraph runs) that follows every edit. Every edit enters through
// an entry point below, which describes it as a delegate token, offers it
// to the command delegate when one is installed (live collaboration), and
// runs the base edit only when the delegate allows it.
//
// The script owns its text; the text refers back to the script.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMQuillmateTxUndo.h"
#include "QMSPTextBase.h"
#include "QMSPTextData.h"
#include "QMSPTextPages.h"
#include "QMSPTextPaginator.h"

class QMElement;
class QMElementList;
class QMFontDesc;
class QMKey;
class QMKeyEvent;
class QMMacroHandler;
class QMMacroObject;
class QMMemObject;
class QMParagraphDesc;
class QMRangeSpec;
class QMScript;
class QMSPTextCommandDelegate;
class QMSceneNumberMgr;
class QMTxScrapText;
class QMTxText;

// Which elements Typefill serves; answered by the Typefill settings.
class QMTypefillSwitches {
public:
    virtual ~QMTypefillSwitches() = default;
    virtual bool IsEnabledFor(int32_t typeCode) const = 0;
};

// The script's notes, as far as the text removes them with their
// paragraphs.
class QMScriptNotes {
public:
    virtual ~QMScriptNotes() = default;
    virtual void RemoveNote(int32_t id) = 0;
};

enum class QMKeepParentheses { kNo, kYes };
// Whether a format change marks its range with the active revision set
// while revision mode is on.
enum class QMMarkRevision { kNo, kYes };

class QMSPText : public QMRangeSpecAccessor, private QMTextChangeClient, private QMScriptUndoSource {
public:
    // Over the text beneath it, which it owns.
    QMSPText(QMScript& owner, std::unique_ptr<QMSPTextBase> base);
    ~QMSPText() override;
    QMSPText(const QMSPText&) = delete;
    QMSPText& operator=(const QMSPText&) = delete;

    QMScript& GetScript() const { return fScript; }
    // The text beneath, which holds the paragraphs and their layout.
    QMSPTextBase& GetBase() { return *fBase; }
    // The paginator registered at start-up, or null.
    QMSPTextPaginator* GetPaginator() const { return fPaginator.get(); }
    // The lowest offset from which page breaks changed since the page
    // texts were last refreshed; -1 for none.
    int32_t GetRepaginatedFrom() const { return fMarginRefresh.GetRepaginatedFrom(); }
    void SetRepaginatedFrom(int32_t offset) { fMarginRefresh.LowerRepaginatedFrom(offset); }
    // The lowest offset from which locked page bounds forced pages anew
    // since the page texts were last refreshed; -1 for none.
    int32_t GetLockRelayoutFrom() const { return fMarginRefresh.GetLockRelayoutFrom(); }
    void SetLockRelayoutFrom(int32_t offset) { fMarginRefresh.LowerLockRelayoutFrom(offset); }
    // Redraws the page margins a quarter second after a change that moved
    // text or pages, from the two offsets above.
    QMHeaderFooterTimeHandler& GetHeaderFooterRefresh() { return fMarginRefresh; }
    QMSPTextData& GetTextData() { return fTextData; }
    // The pages as the locked pages, the page marks and the margin refresh
    // read them.
    QMSPTextPages& GetPages() { return fPages; }
    QMSPParagraphDataMgr& GetParagraphDataMgr() override { return fTextData.GetParagraphDataMgr(); }
    const QMElementList& GetElementList() const;
    // The element of the paragraph holding the position; null when its
    // style belongs to no element.
    const QMElement* GetElementAt(int32_t position);
    int32_t GetTypeCodeAt(int32_t position);
    // The element at the position, or the program's default element.
    void CopyElementAt(QMElement& out, int32_t position);
    // The paragraph holding the start of the selection has no text: what
    // the Tab rules of the elements ask.
    bool IsCurrentParagraphEmpty();
    int32_t GetTextLength() { return fBase->GetTextLength(); }
    std::string GetText(QMGenericRange<int> range) { return fBase->GetText(Clamp(range)); }
    QMStyleSheetID GetStyleSheetID(int32_t offset) { return fBase->GetStyleSheetID(offset); }
    void SetParagraphStyle(const QMStyleSheetID& id, int32_t offset) { fBase->SetParagraphStyle(id, offset); }
    void SetSelection(QMGenericRange<int> range) { fBase->SetSelection(Clamp(range)); }
    // Lays out and redraws the whole text.
    void InvalidateAll() { fBase->InvalidateAll(); }

    // The range the spec names, clamped to the text.
    QMGenericRange<int> Resolve(const QMRangeSpec& range);

    bool GetBreakDialogueAndActionAtSentences() const {
        return fTextData.GetBreakDialogueAndActionAtSentences();
    }
    // A change lays every page out again: the option moves page ends.
    void SetBreakDialogueAndActionAtSentences(bool on);
    bool IsCompareText() const { return fIsCompareText; }
    void MarkAsCompareText() { fIsCompareText = true; }
    int32_t GetPendingDeletionMark() const { return fPendingDeletionMark; }
    void SetPendingDeletionMark(int32_t offset) { fPendingDeletionMark = offset; }

    // Installs or (with null) removes the command delegate; not owned.
    void SetCommandDelegate(QMSPTextCommandDelegate* delegate) { fDelegate = delegate; }
    QMSPTextCommandDelegate* GetCommandDelegate() const { return fDelegate; }
    void SetTypefillSwitches(const QMTypefillSwitches* switches) { fTypefill = switches; }
    // FIXME: the script-note manager joins the text data once it exists.
    void SetScriptNotes(QMScriptNotes* notes) { fNotes = notes; }
    // The text data's scene numbering.
    QMSceneNumberMgr* GetSceneNumberMgr() { return &fTextData.GetSceneNumberMgr(); }

    // Before typed text replaces the selection: the selection shrinks (and
    // text may go) so that the typing neither breaks a cue from its
    // dialogue nor strips a parenthetical of its brackets.
    void AdjustSelectionForTyping();

    // The ids of the notes anchored in the paragraphs that lie wholly
    // inside the range, walked from the range's start to its end.
    std::vector<int32_t> NoteIdsInRange(QMGenericRange<int> range);
    // Removes the notes of the paragraphs the range deletes whole, then the
    // text.
    void RemoveRange(QMGenericRange<int> range);

    // The edit entry points. Range specs are resolved against this text
    // and clamped to it before the token is made.
    void InsertText(const std::string& text, const QMRangeSpec& range, bool flag = false);
    // The pieces (offsets ascending, in the text before the call) as
    // InsertText at an insertion point at each, from the last to the first,
    // in one edit of the base text; a text whose edits go to peers sends
    // each as its own insertion.
    void InsertTexts(const std::vector<QMTextPiece>& pieces);
    void DeleteRange(const QMRangeSpec& range);
    void TypeText(const std::string& text);
    bool SetFontDesc(const QMFontDesc& desc, const QMRangeSpec& range, bool flag);
    // With `mark` while revision mode is on, a second pass marks the range
    // with the active revision set.
    void ApplyFontDesc(const QMFontDesc& desc, const QMRangeSpec& range, bool flag,
                       QMMarkRevision mark = QMMarkRevision::kNo);
    // Marks the range with the revision set of the id (0 takes the mark
    // away); false when the whole range carries that mark already.
    bool MarkRangeWithRevision(int32_t revisionID, const QMRangeSpec& range);
    // Replace the range by another text object's text, or by a clipboard
    // scrap's (with the script's paste rules for a script scrap); each
    // answers the range the pasted text took, the resolved range when
    // refused.
    QMGenericRange<int> PasteText(QMTxText& source, const QMRangeSpec& range);
    QMGenericRange<int> PasteScrap(QMTxScrapText& scrap, const QMRangeSpec& range);
    void SetParagraphDesc(const QMParagraphDesc& desc, const QMRangeSpec& range);
    // The range the bytes took; the resolved range when refused.
    QMGenericRange<int> PasteMemObject(const QMMemObject& block, const QMRangeSpec& range);
    void SetShowInvisibles(bool show);
    void SetSmartQuotes(bool on);
    void SetBackgroundColor(const QMColor& color);
    void SetForegroundColor(const QMColor& color);
    void SetInvisiblesColor(const QMColor& color);
    void SetStyleSheetID(const QMStyleSheetID& id, const QMRangeSpec& range);
    // Every paragraph from the one holding `from` to the one holding `to`
    // belongs to an element: one whose start has a character style and a
    // paragraph style of no one element (left so by a deletion across
    // paragraph breaks, or by undoing an edit) takes, throughout, the
    // element of its first character's style.
    // Records into the undo action open, if any; opens none.
    void KeepElementsWhole(int32_t from, int32_t to) override;
    // The script applies the element to the paragraphs of the range.
    void SetElementOnRange(const QMElement& element, const QMRangeSpec& range, QMKeepParentheses keep);
    bool IsTypefillEnabledFor(int32_t typeCode);

    // The script's key entry: Typefill sees the key first, then the
    // script's own steps (BeforeKey), and every other key goes to the text
    // beneath; Typefill hears when the key was processed. A read-only text
    // swallows every key.
    void KeyDown(QMKeyEvent& event);
    // Tried in order, the first that takes the key ends the search: an
    // element's shortcut (Control, or a function key) starts a paragraph
    // of that element at the caret (with Shift, the paragraph changes
    // whole); a macro's shortcut inserts the macro; Return answers a
    // macro's tip or starts the element that follows; Backspace and Delete
    // never join two elements or a locked page to the page before it, and
    // Backspace takes an empty parenthetical away whole; "." after "INT",
    // "EXT" or "I/E" in Action makes a heading (and is typed); ":"
    // completes a transition; a character that completes a macro's alias
    // inserts the macro. True when the key was taken.
    bool BeforeKey(QMKeyEvent& event);
    // Backspace or Delete with a caret that would join its paragraph to a
    // neighbouring non-empty paragraph of another paragraph style.
    bool WouldMergeDifferentElements(const QMKey& key);
    // With both flags (Shift and Control on Backspace) the text of the
    // selection's paragraphs goes; otherwise, in a Parenthetical (type 6)
    // holding only "()" with the caret between them, the parentheses go
    // together with the break before them. False when nothing went.
    bool DeleteEmptyParenthetical(int32_t typeCode, bool wholeParagraphs, bool control);
    // After a mouse press moved the caret: Typefill follows the element
    // there while this text is the active one.
    void OnMouseEvent();
    // An Action paragraph of the three letters INT, EXT or I/E (any case)
    // becomes a Scene Heading, one undo step; false for anything else.
    bool AutoSceneHeading(int32_t typeCode);
    // Makes room at the position for a paragraph of another element and
    // answers its offset: at a paragraph's start the new empty paragraph
    // goes before the text, in the middle one goes between the two halves,
    // at the end one follows; in an empty paragraph nothing goes in.
    int32_t BreakParagraphAt(int32_t position);
    // After a paragraph break at `at` inside a speech: the paragraph after
    // it gets the speaker's cue as a Character paragraph; false (and no
    // change) when no cue comes before.
    bool InsertCharacterCue(int32_t at);
    // With automatic character continueds on, the cue of the paragraph at
    // the position gets " " and the continued mark (the speaker goes on
    // after another element broke the speech).
    void AppendCueContinued(int32_t position);
    // The macro's element, its text (with the smart-replace option in the
    // case of the trigger as typed), then its next element; one undo step.
    void InsertMacro(const QMMacroObject& macro, const std::string& trigger);
    QMMacroHandler& GetMacroHandler();

    // After the whole text was replaced: the cast-list paragraphs follow
    // the automatic cast-list settings of the text data.
    // FIXME: split dual dialogue is joined again here once dual-dialogue
    // blocks exist.
    void EndReplaceAll();

    // Applies `replacement` to every paragraph of the old element's
    // paragraph style; answers the text length.
    int32_t ReplaceElement(const QMElement& old, const QMElement& replacement);

    // QMRangeSpecAccessor, answered by the text beneath.
    QMGenericRange<int> GetParagraphRange(int32_t offset) override { return fBase->GetParagraphRange(offset); }
    QMGenericRange<int> GetWordRange(int32_t offset) override { return fBase->GetWordRange(offset); }
    QMGenericRange<int> GetLineRange(int32_t offset) override { return fBase->GetLineRange(offset); }
    QMGenericRange<int> GetPageRange(int32_t page) override { return fBase->GetPageRange(page); }
    QMGenericRange<int> GetSelectionRange() override { return fBase->GetSelectionRange(); }
    QMGenericRange<int> GetDocumentRange() override { return fBase->GetDocumentRange(); }
    int32_t GetAnchorOffset(const QMTextPosition& position) override { return fBase->GetAnchorOffset(position); }
    int32_t OffsetAtPoint(const QMPoint& point) override { return fBase->OffsetAtPoint(point); }
    int32_t GetSelectionAnchor() override { return fBase->GetSelectionAnchor(); }
    QMGenericRange<int> GetVisibleRange() override { return fBase->GetVisibleRange(); }
    uint8_t GetCharAt(int32_t offset) override { return fBase->GetCharAt(offset); }

private:
    // Return at the end of a paragraph; false leaves the key to the text
    // object.
    bool ReturnKey(QMKeyEvent& event);
    bool ElementShortcutKey(QMKeyEvent& event);
    void SplitForElement(const QMElement& element);
    bool MacroShortcutKey(QMKeyEvent& event);
    bool PunctuationKey(char typed);
    // Backspace and Delete: refused (with a beep or an alert) where they
    // would join elements or locked pages.
    bool DeleteKey(QMKeyEvent& event);
    // After the text object handled a Backspace or Delete: the paragraph at
    // the caret takes its element whole again.
    void RestoreElementAfterKey();
    // The paragraph holding the offset, without its closing return.
    QMGenericRange<int> CurrentParagraphText(int32_t offset);
    void TextChanged(int32_t first, int32_t delta) override;
    // The locked pages, the deleted-text runs and the script notes.
    std::unique_ptr<QMScriptRecordsSnapshot> SnapshotRecords() override;
    // Inside the text, start not after end.
    QMGenericRange<int> Clamp(QMGenericRange<int> range);

    QMScript& fScript;
    std::unique_ptr<QMSPTextBase> fBase;
    QMSPTextData fTextData;
    QMSPTextPages fPages{*this};
    QMSPTextCommandDelegate* fDelegate = nullptr;  // not owned
    const QMTypefillSwitches* fTypefill = nullptr;  // not owned
    QMScriptNotes* fNotes = nullptr;                // not owned
    bool fIsCompareText = false;
    int32_t fPendingDeletionMark = -1;
    QMHeaderFooterTimeHandler fMarginRefresh{fPages};
    std::unique_ptr<QMMacroHandler> fMacroHandler;
    // The element at the caret before a Backspace or Delete; null otherwise.
    std::unique_ptr<QMElement> fElementBeforeKey;
    // Last, so that it goes first: its hooks read the members above.
    std::unique_ptr<QMSPTextPaginator> fPaginator;
};

// The macro's text in the case its trigger was typed in: all capitals for
// a trigger in capitals; a capital first letter for a trigger with only a
// capital first letter, when the text has no capitals of its own.
std::string QMSmartReplaceCase(const std::string& text, const std::string& trigger);

// The alert shown when Backspace or Delete would join a locked page to the
// page before it.
std::string QMLockedPageJoinText();
