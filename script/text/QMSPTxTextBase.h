#pragma once

// The text beneath a script text over the program's text object: the
// script text's paragraphs are the text object's paragraphs, its elements
// the text object's paragraph styles, and its base edits the text object's
// own edits (with their undo steps and change flags). Every shift that the
// engine reports to the text object reaches the script text's change
// client, whoever made the edit: the script text, a key typed into the
// text object or an undo.

#include <cstdint>
#include <memory>
#include <string>

#include "QMFontSpec.h"
#include "QMHeaderFooterTimeHandler.h"
#include "QMMultiPageText.h"
#include "QMQuillmateTxUndo.h"
#include "QMRevisionView.h"
#include "QMSPPageGeometry.h"
#include "QMSPPageMarks.h"
#include "QMSPScrapText.h"
#include "QMSPTextBase.h"
#include "QMScriptMargins.h"

class QMGraphics;
class QMTextListener;
class QMUndoMgr;

// A text laid out on the script's pages that reports every shift of its
// text to one client, and knows the script text it lies beneath: typing
// over a selection lets that script text adjust the selection first. Its
// undo records keep the script's data beside the engine's steps.
//
// Its pages keep room for the header, the footer and the MORE and
// CONTINUED lines the script's settings show (QMSPTxTextPages.cpp), and
// draw those marks on screen and on paper. Drawing reads the script's
// revisions, scene numbers and notes through it (QMSPTxTextMargins.cpp).
class QMSPTxText : public QMMultiPageText,
                   public QMRevisionSource,
                   public QMMarginSource,
                   public QMSPScrapPasteTarget {
public:
    // On the default printer's paper, US Letter without one.
    // Its header and footer stand on the grid its lines do.
    QMSPTxText(QMUndoMgr* undoMgr, QMTextListener* listener) : QMMultiPageText(undoMgr, listener) {
        GetPageData().headerMgr.SetLines(QMHeaderLines::kGrid);
    }

    // Pastes and format changes that reach the text object from outside
    // the script text (the pane's clipboard and format commands) go
    // through the script text's entry points, which announce them and run
    // the steps below (QMSPTxTextEdits.cpp). Inside those steps, and inside
    // any other edit of the text object, they run as they are.
    QMGenericRange<int> PasteText(QMTextInterface& source, const QMRangeSpec& range) override;
    QMGenericRange<int> PasteScrap(QMTxScrapText& scrap, const QMRangeSpec& range) override;
    // Lines of another program's text go in as whole paragraphs of the
    // elements they most likely are (QMPlainTextScriptShaper).
    QMGenericRange<int> PasteForeignText(const std::string& text, const QMRangeSpec& range) override;
    void SetFontDesc(const QMFontDesc& desc, const QMRangeSpec& range, QMPrepareUndo prepareUndo) override;
    void InsertText(const std::string& text, const QMRangeSpec& range, QMKeepFormat keepFormat,
                    QMRedraw redraw) override;
    void InsertTexts(const std::vector<QMTextPiece>& pieces, QMRedraw redraw,
                     const std::function<void(const QMTextPiece&)>& afterEach = {}) override;
    // A deletion across paragraph breaks leaves the paragraph it joins to
    // one element (QMSPText::KeepElementsWhole).
    void DeleteText(const QMRangeSpec& range) override;
    QMGenericRange<int> PasteTextStep(QMTxText& source, QMGenericRange<int> range);
    QMGenericRange<int> PasteScrapStep(QMTxScrapText& scrap, QMGenericRange<int> range);
    void SetFontDescStep(const QMFontDesc& desc, QMGenericRange<int> range, QMPrepareUndo prepareUndo);

    // A copy makes a script scrap: the script's elements, the speaker of
    // copied dialogue and the data of whole scenes copied; pasting one
    // keeps cues, parentheticals and dialogue apart, gives each pasted
    // paragraph its element (an element the script lacks is added) and
    // brings the scene data along (QMSPTxTextScraps.cpp). In revision mode
    // pasted text carries the active revision set's mark.
    int32_t GetCopyScrapKind() const override;
    void CopyToScrap(QMTxScrapText& scrap, const QMRangeSpec& range) override;
    int32_t AdjustPasteSpacing(QMTxScrapText& scrap, int32_t offset) override;
    void AfterPasteScrap(QMTxScrapText& scrap, int32_t offset) override;
    // QMSPScrapPasteTarget, answered by the script text above.
    int32_t GetTypeCodeAt(int32_t position) override;
    void ReCue(int32_t position) override;
    void SetCharacterElement(int32_t position) override;

    void SetShiftClient(QMTextChangeClient* client) { fShiftClient = client; }
    void TextShifted(int32_t position, int32_t delta) override;
    // A click lets Typefill follow the element of the paragraph it put the
    // caret in.
    void HandleMouseEvent(QMMouseEvent& event) override;
    // A script scrap for a stored script scrap, a plain one otherwise.
    std::unique_ptr<QMTxScrapText> CreateScrapText(const QMTxScrapBase& kind) override;
    QMSPText* GetOwner() const { return fOwner; }
    void SetOwner(QMSPText* owner) { fOwner = owner; }
    // Not owned; null makes plain text undo records.
    void SetUndoSource(QMScriptUndoSource* script) { fScript = script; }
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t actionID) override;

    // Page geometry: the body lies between the effective margins. Without
    // a script above it the text has the plain multi-page reserves.
    QMPageMargins ComputePageMargins() const;
    int32_t GetEffectiveTopMargin() const { return ComputePageMargins().effectiveTop; }
    int32_t GetEffectiveBottomMargin() const { return ComputePageMargins().effectiveBottom; }
    int32_t GetTopReserve() const override;
    int32_t GetBottomReserve() const override;
    // The areas of a page in document coordinates (the page's place in
    // the engine's stack of pages); all empty for a page not laid out.
    QMPageAreas GetPageAreas(int32_t pageIndex);
    // The areas of a page where the window shows them.
    QMPageAreas GetWindowPageAreas(int32_t pageIndex);
    // Has the window draw again the margin areas of the pages on view, as
    // far as they lie inside the visible rectangle: the changed page's
    // bottom MORE/CONTINUED line (kBottomLine), or from the first page on
    // view the header and top mark lines, with the footer too after a
    // repagination, while the page's footer is on view. Nothing when the
    // changed page lies below the view, the text is empty or pages are off.
    void InvalidatePageMarginAreas(QMMarginRedraw kind, int32_t position);
    // Script lines stand on the screenplay grid (QMScriptLineHeight.h): a
    // line of space before is one grid line of the style's face.
    int32_t GetSpaceBeforeLineHeight(const TxStyleInfo& style) const override;
    // The height of one MORE/CONT'D line: a grid line of its font.
    int32_t GetMoreLineHeight() const;
    // The MORE/CONT'D font for a mark of this character: the character's
    // highlight as its background, its text colour the default one, or the
    // text's own where following the text colour.
    QMFontSpec GetMarkFontSpec(const std::string& name, QMFollowTextColor follow) const;
    void FillBackground(const QMRect& rect, QMGraphics& graphics) const;
    // The page index of a page label; -1 when no page has it.
    int32_t GetPageIndexForLabel(const std::string& label);
    // With locked pages a page is labelled by its locked page.
    std::string GetPageLabel(int32_t pageIndex) override;
    // The page's colour is that of the highest revision set on it when the
    // revision manager shows page colours.
    QMColor GetPageColor(int32_t pageIndex) const override;
    bool ShowsPageColors() const override;
    QMColor GetPageBaseColor(int32_t pageIndex) const;
    // Whether text of the set (by ID) is on the page, or the page is a
    // locked page of that set; whether any counted set is on it.
    bool PageHasRevision(int32_t pageIndex, int32_t setID);
    bool PageHasAnyRevision(int32_t pageIndex);

    // A change that moves text or pages schedules the refresh of the page
    // margins.
    int32_t NotifyListener(int32_t flags, QMDelivery delivery) override;
    void DrawPageExtras(QMGraphics& graphics, int32_t pageIndex, const QMRect& pageRect) override;
    bool DrawsExtrasWhenPrinting() const override { return true; }

    QMRevisionSource* AsRevisionSource() override { return this; }
    QMMarginSource* AsMarginSource() override { return this; }
    // QMRevisionSource and QMMarginSource, answered by the script text
    // above (nothing to show while there is none).
    const QMRevisionView& GetRevisionView() const override;
    bool IsComparison() const override;
    int32_t GetPendingRevisionID() const override { return fPendingRevisionID; }
    void SetPendingRevisionID(int32_t id) override { fPendingRevisionID = id; }
    int32_t GetPageRevisionID(int32_t offset) const override;
    std::optional<QMElementTyping> GetElementTypingAt(int32_t caret) override;
    std::optional<QMColor> GetSpeakerHighlightAt(int32_t offset) override;
    std::optional<QMSceneNumberMargin> GetSceneNumberMargin(int32_t paragraphStart) override;
    int32_t GetMarkLocation() const override;
    std::optional<std::string> GetRevisionMark(int32_t id) const override;
    std::optional<QMMarkMeasure> GetMarkMeasure(int32_t id) const override;
    void SetMarkMeasure(int32_t id, const QMMarkMeasure& measure) override;
    std::optional<int32_t> FindDeletionInRange(int32_t id, QMGenericRange<int> range) const override;
    bool HasRevisionInRange(int32_t id, QMGenericRange<int> range) const override;
    bool AreNotesHidden() const override;
    std::optional<QMColor> GetFirstNoteColor(int32_t paragraphStart) const override;

protected:
    void BeforeTypingReplace() override;
    // A script text's stream keeps the plain text object's extras, as
    // stored script documents have them: its page data follows at the end
    // of the script text's record (QMSPTextRecord), where files written
    // before it was stored end.
    void ReadExtra(QMIStream& in) override { QMTxText::ReadExtra(in); }
    void WriteExtra(QMOStream& out) const override { QMTxText::WriteExtra(out); }

private:
    QMRect GetPageRectOf(int32_t pageIndex) const;
    int32_t GetLastLineBottom(int32_t pageIndex);
    QMGenericRange<int> GetPageSpan(int32_t pageIndex);
    QMFollowTextColor FollowsTextColor() const;

    // While the text object runs a step of an edit, the edits inside it
    // are its own.
    class StepScope {
    public:
        explicit StepScope(QMSPTxText& text) : fText(text) { ++fText.fSteps; }
        ~StepScope() { --fText.fSteps; }
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        QMSPTxText& fText;
    };
    // Whether an edit arriving now comes from outside the script text.
    bool IsFromOutside() const { return fOwner != nullptr && fSteps == 0; }
    void ApplyPastedElements(QMSPScrapText& scrap, int32_t offset);

    int32_t fSteps = 0;
    QMTextChangeClient* fShiftClient = nullptr;  // not owned
    QMSPText* fOwner = nullptr;                  // not owned
    QMScriptUndoSource* fScript = nullptr;       // not owned
    int32_t fPendingRevisionID = -1;
};

// The script text over a text interface; null when the text lies beneath
// no script text.
QMSPText* ScriptTextOf(QMTextInterface* text);

class QMSPTxTextBase : public QMSPTextBase, private QMTextChangeClient {
public:
    QMSPTxTextBase(QMUndoMgr* undoMgr, QMTextListener* listener);
    ~QMSPTxTextBase() override;
    QMSPTxTextBase(const QMSPTxTextBase&) = delete;
    QMSPTxTextBase& operator=(const QMSPTxTextBase&) = delete;

    // The text object beneath; edits made on it directly are reported too.
    QMSPTxText& GetTxText() { return *fText; }
    void SetOwner(QMSPText* owner) override { fText->SetOwner(owner); }
    void SetUndoSource(QMScriptUndoSource* script) override { fText->SetUndoSource(script); }

    QMGenericRange<int> GetParagraphRange(int32_t offset) override { return fText->GetParagraphRange(offset); }
    QMGenericRange<int> GetWordRange(int32_t offset) override { return fText->GetWordRange(offset); }
    QMGenericRange<int> GetLineRange(int32_t offset) override { return fText->GetLineRange(offset); }
    QMGenericRange<int> GetPageRange(int32_t pageIndex) override { return fText->GetPageRange(pageIndex); }
    QMGenericRange<int> GetSelectionRange() override { return fText->GetSelectionRange(); }
    QMGenericRange<int> GetDocumentRange() override { return fText->GetDocumentRange(); }
    int32_t GetAnchorOffset(const QMTextPosition& position) override { return fText->GetAnchorOffset(position); }
    int32_t OffsetAtPoint(const QMPoint& point) override { return fText->OffsetAtPoint(point); }
    int32_t GetSelectionAnchor() override { return fText->GetSelectionAnchor(); }
    QMGenericRange<int> GetVisibleRange() override { return fText->GetVisibleRange(); }
    uint8_t GetCharAt(int32_t offset) override { return fText->GetCharAt(offset); }

    int32_t GetTextLength() override { return fText->GetTextLength(); }
    std::string GetText(QMGenericRange<int> range) override;
    void SetSelection(QMGenericRange<int> range) override;
    QMStyleSheetID GetStyleSheetID(int32_t offset) override;
    void SetParagraphStyle(const QMStyleSheetID& id, int32_t offset) override;

    void InsertText(const std::string& text, QMGenericRange<int> range) override;
    void InsertTexts(const std::vector<QMTextPiece>& pieces) override;
    void DeleteRange(QMGenericRange<int> range) override;
    void TypeText(const std::string& text) override { fText->TypeText(text); }
    QMGenericRange<int> PasteMemObject(const QMMemObject& block, QMGenericRange<int> range) override;
    bool SetFontDesc(const QMFontDesc& desc, QMGenericRange<int> range, bool flag) override;
    void ApplyFontDesc(const QMFontDesc& desc, QMGenericRange<int> range, bool flag) override;
    void SetParagraphDesc(const QMParagraphDesc& desc, QMGenericRange<int> range) override;
    void SetStyleSheetID(const QMStyleSheetID& id, QMGenericRange<int> range) override;
    void SetShowInvisibles(bool show) override;
    void SetSmartQuotes(bool on) override;
    bool IsSmartQuotes() override;
    void SetBackgroundColor(const QMColor& color) override { fText->SetBackgroundColor(color); }
    void SetForegroundColor(const QMColor& color) override { fText->SetTextColor(color); }
    // The engine draws invisible characters in a colour of its own that a
    // text cannot change: nothing to set.
    void SetInvisiblesColor(const QMColor&) override {}
    // The text object keeps no focus of its own: the pane that shows the
    // script tells which text the writer is working in.
    bool IsActive() override { return fActive == QMActive::kYes; }
    QMUndoable* GetUndoable() override;
    void KeyDown(QMKeyEvent& event) override;
    bool IsReadOnly() override;
    void InvalidateAll() override;
    QMGenericRange<int> PasteText(QMTxText& source, QMGenericRange<int> range) override {
        return fText->PasteTextStep(source, range);
    }
    QMGenericRange<int> PasteScrap(QMTxScrapText& scrap, QMGenericRange<int> range) override {
        return fText->PasteScrapStep(scrap, range);
    }
    QMFontDesc GetFontDesc(QMGenericRange<int> range) override;
    int32_t FindEmbeddedKind(int32_t from, int32_t kind) override;
    int32_t FindEmbeddedKindBefore(int32_t from, int32_t end, int32_t kind) override;
    std::shared_ptr<QMDualDialogueBlock> GetDualDialogueAt(int32_t offset) override;
    int32_t GetPageIndexAt(int32_t offset) override;
    std::string GetPageLabelAt(int32_t offset) override;
    enum class QMActive { kNo, kYes };
    void SetActive(QMActive active) { fActive = active; }

private:
    void TextChanged(int32_t first, int32_t delta) override { Changed(first, delta); }
    void SetAttribute(uint32_t flag, bool on);
    // The `length` characters inserted at `start` take the character style
    // around them.
    void TakeSurroundingStyle(int32_t start, int32_t length);

    std::unique_ptr<QMSPTxText> fText;
    QMActive fActive = QMActive::kYes;
};
