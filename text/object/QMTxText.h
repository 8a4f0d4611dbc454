#pragma once

// The program's text object: one engine document (through QMTxWrapper)
// with its display data, the change flags it gathers for its listener,
// drawing suspension and the notifications switch that is off while the
// text is read or written. It is the program's text interface: editing
// (QMTxTextEditing.cpp), keys (QMTxTextKeys.cpp) and formats
// (QMTxTextFormats.cpp) follow one protocol: resolve the ranges, prepare
// the display, record an undo step, call the engine, gather change flags,
// post notifications.
//
// A read-only text refuses every edit with a QMException; keys that would
// edit it are left unhandled.

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QMAutoCapitalizer.h"
#include "QMKeyListener.h"
#include "QMScrollable.h"
#include "QMSentence.h"
#include "QMTabStop.h"
#include "QMTextInterface.h"
#include "QMTxData.h"
#include "QMTxUndo.h"
#include "QMTxWrapper.h"
#include "QMUndoable.h"

class QMEmbeddedRef;
class QMEmbeddedRefMsgHandler;
class QMMarginSource;
class QMRevisionSource;
class QMMouseEvent;
class QMMemObject;
class QMTextListener;
class QMTxScrapBase;
class QMTxScrapText;
class QMTxTextScroller;
class QMUndoMgr;
struct TxStyleInfo;

// What lies under a window point (QMTxText::ClassifyPoint).
enum class QMPointKind : int32_t { kEmbed = 0, kSelection = 1, kText = 2, kElsewhere = 3 };

// Change flags a text reports to its listener.
namespace QMTextChange {
inline constexpr int32_t kText = 1;                   // text or format changed
inline constexpr int32_t kSelectionMovedByArrow = 2;  // the selection moved by an arrow key
inline constexpr int32_t kAppearance = 4;             // zoom, invisibles
inline constexpr int32_t kScrolled = 8;
inline constexpr int32_t kSelectionTouched = 64 + 1;  // a change that touched the selection
}  // namespace QMTextChange

enum class QMDelivery { kLater, kNow };

class QMTxText : public QMTxWrapper,
                 public QMScrollable,
                 public QMTextInterface,
                 public QMUndoable,
                 public QMKeyListener {
public:
    // A new engine document.
    QMTxText(QMUndoMgr* undoMgr, QMTextListener* listener);
    // Over an existing document (kBorrow, kOwn) or a new one like it.
    QMTxText(TxDocRef document, QMTxWrap how, QMUndoMgr* undoMgr, QMTextListener* listener);
    ~QMTxText() override;

    QMTxText* AsText() override { return this; }
    // The revisions and margins drawing reads through the text, when its
    // class has them: what a cast to them answers, which a class that has
    // them answers itself without one (drawing asks for every run).
    virtual QMRevisionSource* AsRevisionSource();
    virtual QMMarginSource* AsMarginSource();

    QMUndoMgr* GetUndoMgr() const override { return fUndoMgr; }
    // A text shared by documents (a script's title page) records its undo
    // steps with, and reports its changes to, the document that edits it
    // now; null for none. Neither is owned.
    void SetUndoMgr(QMUndoMgr* undoMgr) { fUndoMgr = undoMgr; }
    void SetListener(QMTextListener* listener) { fListener = listener; }
    // A QMTxUndo of this id on this text.
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t actionID) override {
        return std::make_unique<QMTxUndo>(actionID, *this);
    }

    // Gathers change flags for the listener. Flags gathered for another
    // drawing surface are delivered first; with kNow everything pending
    // goes in one event. Answers the flags still pending or just delivered;
    // 0 while notifications are off or without a listener.
    virtual int32_t NotifyListener(int32_t flags, QMDelivery delivery);
    // Also forgets the pending flags.
    void SetNotifyEnabled(bool enabled);
    bool IsNotifyEnabled() const { return fNotifyEnabled; }
    // The platform window of the surface the text draws into: the key under
    // which change flags are gathered.
    void SetSurfaceWindow(const void* window) { fSurfaceWindow = window; }

    void SuspendDrawing() override { ++fSuspendCount; }
    // Answers whether drawing is still suspended; an unbalanced resume
    // leaves the count at 0.
    bool ResumeDrawing(QMRedraw redraw) override;
    bool IsDrawingSuspended() const override { return fSuspendCount > 0; }
    // Whether a window shows the text: its paint surface has one.
    bool IsShownInWindow() const { return fPaintSurface.IsValid(); }
    QMDrawPrepMgr* GetDisplay() const override { return fDisplay; }
    void SetDisplay(QMDrawPrepMgr* display) override { fDisplay = display; }
    void SetMouseListener(QMMouseListener* listener) override { fMouseListener = listener; }
    QMMouseListener* GetMouseListener() const { return fMouseListener; }

    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }
    bool IsReadOnly() const override { return fReadOnly; }

    // Reading (QMTxTextEditing.cpp).
    int32_t GetTextLength() const override { return QMTxWrapper::GetTextLength(); }
    std::string GetText(const QMRangeSpec& range, QMCaseStyles caseStyles, QMObjectMarks marks) override;
    using QMTxWrapper::GetCharAt;
    uint8_t GetCharAt(const QMTextPosition& position) override;
    int32_t GetOffsetInParagraph(const QMTextPosition& position);
    QMGenericRange<int> ResolveRange(const QMRangeSpec& range) override { return QMTxWrapper::ResolveRange(range); }
    int32_t GetOffset(const QMTextPosition& position) override { return GetAnchorOffset(position); }

    // Editing (QMTxTextEditing.cpp).
    void InsertText(const std::string& text, const QMRangeSpec& range, QMKeepFormat keepFormat,
                    QMRedraw redraw) override;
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
    void InsertTextFrom(const QMTxText& other, const QMRangeSpec& range);

    // The selection and points (QMTxTextSelection.cpp). SelectRange sets
    // the engine selection alone; SetSelection also announces it, growing
    // the engine selection in place where the range only grows it.
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override;
    void SetSelection(const QMRangeSpec& range, QMRedraw redraw);
    // A caret is selected (and announced) again; a range stays as it is.
    void RestoreCaret();
    // A highlight of several ranges (clamped into the text), not drawn.
    void SetSelectionList(const std::vector<QMGenericRange<int>>& ranges);
    void ShowCaret();
    bool IsActive() override;
    void SetActive(QMSwitch active) override;
    // After the whole text was drawn afresh over a cleared surface: the
    // selection's highlight, which the engine inverts over the drawn text,
    // is inverted in again while the text is active (an inactive text
    // shows none). Nothing for a caret.
    void DrawHighlightAgain();
    // Blinks the caret and inserts pending characters while active.
    void Idle() override;
    // The offset under a window point.
    int32_t GetOffsetAtPoint(const QMPoint& point);
    // A click at the point: press and release; non-zero when an embedded
    // object or a link took it.
    int32_t PlaceCaretAtPoint(const QMPoint& point);
    QMPointKind ClassifyPoint(const QMPoint& point);

    // Geometry (QMTxTextGeometry.cpp). Rectangles are x, y, width, height.
    // The view rectangle is the page area's bounds, in document units;
    // a new size lays the text out again, a new place only moves it.
    QMRect GetViewRect() const;
    void SetViewRect(const QMRect& rect);
    void SetVisibleRect(const QMRect& rect);
    // The window flag makes the view the surface's bounds; the margin flag
    // centres the page in a wider surface.
    virtual void CenterPageInView();
    QMRect WindowRectToDoc(const QMRect& rect) const;
    QMRect GetRangeBounds(const QMRangeSpec& range, QMCoords coords, QMScaled scaled);
    QMRect GetCaretRect(const QMTextPosition& position);
    QMRect GetVisibleBounds() override { return fPaintSurface.GetBounds(); }
    // An empty line's rectangle is one unit wide.
    QMRect GetLineRect(QMCoords coords, QMScaled scaled, const QMTextPosition& position) override;
    QMRect GetCharRect(QMCoords coords, QMScaled scaled, const QMTextPosition& position) override;
    void InvalidateView() override;
    void InvalidateRange(const QMRangeSpec& range) override;
    // Where a document rectangle is drawn in the window: less the scroll
    // position, through the zoom.
    QMRect DocumentRectToWindow(const QMRect& rect) const;
    // The part of the window the text shows (the engine's visible area).
    QMRect GetVisibleWindowRect() const;
    // Has the window draw the rectangle (window coordinates) again.
    void InvalidateWindowRect(const QMRect& rect);
    int32_t GetZoom() override;
    // Throws QMException for a zoom of 0 or below or past 32767 percent.
    void SetZoom(int32_t percent) override;
    bool AreInvisiblesShown() override;
    void ShowInvisibles(QMSwitch show) override;
    bool IsSmartQuotesOn() override;
    void SetSmartQuotes(QMSwitch on) override;
    // The vertical gap between repeats of the page area.
    int32_t GetPageGap() const;
    void SetPageGap(int32_t gap);
    // A page of the text is being imaged into another device.
    bool IsPrinting() const;

    // Scrolling, through the text's scroller (QMTxTextScroll.cpp).
    void ScrollToSelectionStart() override;
    void ScrollActiveEndIntoView() override;
    bool IsHorizontalAutoScroll() override;
    void SetHorizontalAutoScroll(bool on) override;
    bool IsVerticalAutoScroll() override;
    void SetVerticalAutoScroll(bool on) override;
    // Announces the new scroll position.
    void ScrollBy(int32_t horizontal, int32_t vertical) override;
    // The surface follows the new position; announced as a scroll.
    void ScrollByParts(int32_t horizontalPart, int32_t verticalPart) override;
    void ScrollRangeIntoView(QMScrollMode mode, const QMRangeSpec& range) override;
    void ScrollToAvoidRect(const QMRect& rect, const QMRangeSpec& range) override;
    QMPoint GetScrollPosition() override;
    void SetScrollPositionAndNotify(const QMPoint& position) override;
    void SetScrollPosition(const QMPoint& position) override;
    QMPoint GetMaxScrollPosition() override;
    int32_t GetVerticalScrollUnit() override;
    int32_t GetHorizontalScrollUnit() override;
    // The surface the program's graphics factory (QMTxFactory) makes over
    // the context the document draws into now.
    QMGraphics CreateGraphics() override;
    // The page areas painted and the whole text drawn through the surface:
    // into its engine context when it has one (at the document's scaling),
    // else into the document's own; then AfterDraw.
    void Draw(QMGraphics& graphics);
    // The same drawing as far as it meets the rectangle (in the surface's
    // pixels): the page areas, lines, page frames and headers that meet it
    // are drawn, the rest is left alone. What lands inside the rectangle is
    // what Draw puts there; outside it, a drawing that meets the rectangle
    // (a header) may still be drawn whole.
    void DrawArea(QMGraphics& graphics, const QMRect& area);
    // Whether something drawn around the lines has changed since it was
    // last drawn (a page whose colour an edit changed), so that drawing
    // only the changed lines again would leave it as it was.
    virtual bool NeedsWholeDrawing() { return false; }
    // Draws the whole text through a surface of its own (CreateGraphics).
    virtual void Redraw();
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

    // Formats (QMTxTextFormats.cpp).
    QMFontDesc GetCharFormat(const QMRangeSpec& range) override;
    bool SetCharFormat(const QMFontDesc& desc, const QMRangeSpec& range, QMPrepareUndo prepareUndo) override;
    // SetCharFormat with the change flags of a format change.
    virtual void SetFontDesc(const QMFontDesc& desc, const QMRangeSpec& range, QMPrepareUndo prepareUndo);
    QMParagraphDesc GetParagraphFormat(const QMRangeSpec& range) override;
    void SetParagraphFormat(const QMParagraphDesc& desc, const QMRangeSpec& range) override;
    QMStyleSheetID GetStyleSheetID(const QMRangeSpec& range) override;
    virtual void SetStyleSheetID(const QMStyleSheetID& id, const QMRangeSpec& range);
    // The paragraphs that hold the offsets go to the page of the paragraph
    // after them rather than end a page (a heading with what it heads);
    // the text is laid out again once for all of them.
    void KeepWithNext(const std::vector<int32_t>& paragraphOffsets);
    // SetParagraphFormat and SetTab of each tab over the range, in one
    // change of its paragraphs' records (a report's stretches).
    void FormatParagraphs(const QMParagraphDesc& desc, const std::vector<QMTabStop>& tabs, const QMRangeSpec& range);
    void ClearStyleOverrides(const QMRangeSpec& range);
    void DefineStyle(const QMFontSpec& font, QMParagraphDesc& paragraph, QMChangeExisting change) override;
    // The width of the text in the font as the layout measures it, in the
    // units text is laid out in: set in a style defined from the font
    // (DefineStyle, whose bold is drawn a unit a letter tighter), or with
    // kFormatted as text given the font with SetFontDesc.
    enum class QMMeasureAs { kDefinedStyle, kFormatted };
    int32_t MeasureTextWidth(const QMFontSpec& font, const std::string& text,
                             QMMeasureAs as = QMMeasureAs::kDefinedStyle);
    void SetParagraphStyle(const QMStyleSheetID& id, const QMTextPosition& position,
                           QMKeepBreaks keepBreaks) override;
    // The paint surface and pages (QMTxTextPages.cpp).
    QMPaintSurface GetPaintSurface() const override { return fPaintSurface; }
    void SetPaintSurface(const QMPaintSurface& surface, QMForce force) override;
    // A new surface without a window.
    void ResetPaintSurface();
    // The document draws nowhere: it gets the empty device.
    void ResetDevice();
    QMPoint SurfacePointToScreen(const QMPoint& point) const;
    QMPoint ScreenPointToSurface(const QMPoint& point) const;
    QMPoint SurfaceOffsetToScreen(const QMPoint& offset) const;
    QMPoint ScreenOffsetToSurface(const QMPoint& offset) const;
    // The number of pages the laid-out text takes; with kUpdate the
    // paragraph at the selection is laid out again first. A page shift
    // left for later is finished first.
    int32_t GetPageCount(QMLayout layout);
    // A key's page shift laid out only as far as the window shows, the rest
    // from idle time (ContinuePendingLayout); off finishes what is left.
    void DeferLayoutPastView(bool defer);
    bool IsLayoutPending() override;
    // Lays out one bounded slice of a page shift left for later; once it is
    // all laid out, the pages drawn are brought to the new page count.
    // Answers whether some is still left.
    bool ContinuePendingLayout() override;
    // The page (0-based) of the line that holds the position.
    virtual int32_t GetPageIndexAt(const QMTextPosition& position, QMLayout layout);
    // The first and the last page that the visible rectangle meets, as far
    // as the text is laid out; -1 for both when nothing is visible.
    std::pair<int32_t, int32_t> GetVisiblePages();
    // "1" for page 0; a label that is no page number parses as -1.
    virtual std::string GetPageLabel(int32_t pageIndex);
    virtual std::string GetPageLabelAt(const QMTextPosition& position, QMLayout layout);
    virtual int32_t ParsePageLabel(const std::string& label);
    // Lays text blocks out until one reaches the page; false when the text
    // ends before it.
    bool LayOutThroughPage(int32_t pageIndex);
    // Every block laid out and placed on its page: what the pages show
    // before anything is drawn (printing, counting every page).
    void LayOutAll();
    void RelayoutParagraphAt(const QMTextPosition& position);
    // The number of paragraphs.
    int32_t CountLines() override;

    // Soft line ends just before and after the position become returns.
    void SplitAtSoftLineEnds(int32_t position);
    // Paragraph-style searches (by the paragraph style's magnitude). The
    // next paragraph of the style starting at or after the position (after
    // its paragraph with kSkip); `passedSecond` tells whether one of the
    // second style came first. -1 when there is none.
    enum class QMCurrentParagraph { kInclude, kSkip };
    int32_t FindNextParagraphOfStyle(int32_t paragraphStyleID, QMCurrentParagraph current, int32_t secondStyleID,
                                     bool* passedSecond, const QMTextPosition& position);
    // The last offset of the nearest paragraph of the style before the
    // position's paragraph; -1 when there is none.
    int32_t FindPreviousParagraphOfStyle(int32_t paragraphStyleID, const QMTextPosition& position);
    // The text (without its return) of the first paragraph of the style at
    // or after the position; answers that paragraph's end, -1 when none.
    int32_t FindNextParagraphTextOfStyle(const QMStyleSheetID& id, std::string& text, const QMTextPosition& position);
    // Space before in lines of the paragraph's style.
    int32_t GetLinesOfSpaceBefore(const QMRangeSpec& range);
    // Applied to the selection, with the line height at the position.
    void SetLinesOfSpaceBefore(int32_t lines, const QMTextPosition& position);
    // One line of space before in a style: a line of its face as this text
    // lays lines out (its ascent and descent here; a script text's lines
    // stand on the screenplay grid).
    virtual int32_t GetSpaceBeforeLineHeight(const TxStyleInfo& style) const;
    // The same for a named style; 0 when the text has no such style.
    int32_t GetSpaceBeforeLineHeightOfStyle(int32_t styleID) const;
    double GetDefaultTabInches(const QMRangeSpec& range);
    void SetTab(const QMTabStop& tab, const QMRangeSpec& range);
    std::vector<QMTabStop> GetTabStops(const QMRangeSpec& range);

    QMTxData& GetDisplayData() { return fData; }
    const QMTxData& GetDisplayData() const { return fData; }
    QMColor GetTextColor() const { return fData.textColor; }
    virtual void SetTextColor(const QMColor& color) { fData.textColor = color; }
    QMColor GetOverrideTextColor() const { return fData.overrideTextColor; }
    virtual void SetOverrideTextColor(const QMColor& color) { fData.overrideTextColor = color; }
    QMColor GetBackgroundColor() const;
    virtual void SetBackgroundColor(const QMColor& color);
    QMSpellCheckDocData& GetSpellCheckData() { return fData.spellingData; }

    // A new text holding a copy of the range with its formats but without
    // adornments (misspelling marks); an empty range gives an empty text.
    std::unique_ptr<QMTxText> CopyRangeToNewText(const QMRangeSpec& range);

    // Embedded references (QMTxTextEmbeds.cpp). Inserts the reference as a
    // program embed at the position (the selection is replaced when it is
    // not empty), sized by the reference with the embed graphics.
    void InsertEmbeddedRef(const QMEmbeddedRef& reference, const QMTextPosition& position);
    // The offset of the first program embed of the kind at or after
    // `from`, bound into `found` (read with its own class's Read); -1 when
    // there is none.
    int32_t FindEmbeddedRef(QMEmbeddedRef& found, int32_t from, int32_t kind);
    // The same among the objects that start before `end` only.
    int32_t FindEmbeddedRefBefore(QMEmbeddedRef& found, int32_t from, int32_t end, int32_t kind);
    // The handler of this text's program embeds; the text owns it, and a
    // new one deletes the old one.
    void SetEmbeddedRefMsgHandler(std::unique_ptr<QMEmbeddedRefMsgHandler> handler);
    QMEmbeddedRefMsgHandler* GetEmbeddedRefMsgHandler() const { return fEmbedHandler.get(); }

    // Text of length delta (negative: deleted) changed at the position.
    virtual void TextShifted(int32_t position, int32_t delta);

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
    // Around typing over a selection, and after every typed key.
    virtual void BeforeTypingReplace() {}
    virtual void AfterTypingReplace() {}
    virtual void AfterKey(QMKeyEvent&) {}
    // After Draw has drawn the text.
    virtual void AfterDraw() {}
    virtual bool IsAutoCapitalizeOn() const { return false; }

    // The engine's draw mode: none while drawing is suspended or while no
    // window shows the text (what the engine would draw there, nobody
    // sees, and a batch of edits would lay out and draw again each time).
    int32_t DrawMode() const { return IsDrawingSuspended() || !IsShownInWindow() ? 0 : 1; }
    // Binds the attached display's drawing target, unless drawing is
    // suspended.
    void PrepareDisplay();
    // Throws when the text is read-only.
    void CheckEditable() const;
    void Post(std::string_view name);

    // Prepares the display and ends its drawing when it goes. Edits skip it
    // while drawing is suspended; selection and scrolling open it whenever
    // a display is attached.
    enum class QMBracketWhen { kNotSuspended, kAttached };
    class DisplayBracket {
    public:
        explicit DisplayBracket(QMTxText& text, QMBracketWhen when = QMBracketWhen::kNotSuspended);
        ~DisplayBracket();
        DisplayBracket(const DisplayBracket&) = delete;
        DisplayBracket& operator=(const DisplayBracket&) = delete;

    private:
        QMDrawPrepMgr* fDisplay = nullptr;
    };

    int32_t LineHeightAt(const QMParagraphDesc& format, int32_t offset);

    void BeforeWrite() const override;
    void AfterWrite() const override;
    void BeforeRead() override;
    void AfterRead() override;
    void ReadExtra(QMIStream& in) override;
    void WriteExtra(QMOStream& out) const override;

private:
    void Initialize();
    // The navigation and deletion keys of HandleKey.
    void HandleEditingKey(QMKeyEvent& event);
    void Deliver(QMTextListener& listener, int32_t flags);

    void PostScrolled();
    // Draw without the display bracket.
    void DrawThrough(QMGraphics& graphics, const QMRect* area = nullptr);

    std::unique_ptr<QMTxTextScroller> fScroller;
    QMUndoMgr* fUndoMgr = nullptr;          // not owned
    QMTextListener* fListener = nullptr;    // not owned
    QMDrawPrepMgr* fDisplay = nullptr;      // not owned
    QMMouseListener* fMouseListener = nullptr;  // not owned
    QMPaintSurface fPaintSurface;
    // The bounds the engine's visible area was last set to: a window's
    // surface reports its live size, so a grown window compares equal to
    // the surface it had before unless the applied size is kept apart.
    QMRect fAppliedBounds;
    QMTxData fData;
    int32_t fSuspendCount = 0;
    const void* fSurfaceWindow = nullptr;
    // Reading and writing a text switch its notifications, even through a
    // const Write.
    mutable int32_t fPendingFlags = 0;
    mutable const void* fPendingKey = nullptr;
    mutable bool fNotifyEnabled = false;
    bool fReadOnly = false;
    std::unique_ptr<QMEmbeddedRefMsgHandler> fEmbedHandler;
    QMAutoCapitalizer fAutoCapitalizer;
};
