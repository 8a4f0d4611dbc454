#pragma once

// The window a writer types a whole text in: it shows one text object (not
// owned; several windows may show the same text) through the engine, takes
// keys, clicks, drags and the wheel and hands them to the text, blinks the
// caret from the pane's timer while it holds the focus, zooms, and routes
// the format commands to the text window's command chain. The context menu
// (Shift+F10 or the right button) and the colour menus pop up here.
//
// Several windows may show one text, each at its own place: the window
// that draws takes the text over (its surface, its own scroll position)
// and the one that gives it up keeps where it stood.
//
// As the text changes (an edit, a scroll) the engine's drawing into the
// window is only noted, not made; whatever it would have drawn, and
// whatever the text asks to have drawn again (a page that changed), the
// next paint draws from the text (only that part), so that what shows is
// the text as it is laid out now, each part drawn once;
// a zoom, a view switch or the focus coming back draw the whole window. A window
// without a text, or of no size, draws nothing and takes no input.
//
// Scroll bars given to the window follow the text's scroll position and
// length and scroll the text when the writer moves them.

#include <QColor>
#include <functional>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

#include "QMContextMenuFactory.h"
#include "QMDrawPrepMgr.h"
#include "QMMouseEvent.h"
#include "QMPoint.h"
#include "QMSpellCheckedTextPane.h"
#include "QMTextDisplay.h"
#include "QMTextPane.h"
#include "QMTextWindowInput.h"
#include "QPBackedWindow.h"

class QMColor;
class QMimeData;
class QScrollBar;
class QMColorMenuMgr;
class QMCommandUIObject;
class QMKeyHandlerFactory;
class QMTextPaneCommandFactory;
class QMTextWindowCommands;
class QMScriptPaneKeyHandlerFactory;
class QMTxCmdHandler;
class QMTxText;
class QPTextPaneDragAndDrop;

class QPTxWindow : public QPBackedWindow,
                   public QMDrawPrepMgr,
                   public QMTextPane,
                   public QMSpellCheckedTextPane,
                   public QMThesaurusTextPane,
                   public QMTextDisplay {
public:
    // The point, inside the window's top-left corner, where Shift+F10 opens
    // the context menu.
    static constexpr int kKeyboardMenuInset = 5;
    // While a drag selection is held outside the window, it goes on every
    // this many milliseconds (ten times a second).
    static constexpr int kAutoscrollInterval = 100;
    // Dragged text scrolls the window while the pointer rests within this
    // many pixels outside it.
    static constexpr int kDragScrollMargin = 20;
    // The undo action of a drop of dragged text.
    static constexpr int32_t kDropUndoAction = 14;

    explicit QPTxWindow(QWidget* parent = nullptr);
    // As a text display it posts "Text Pane Destroyed" as it goes.
    ~QPTxWindow() override;

    // Plugs a text in (null unplugs); the window draws it, the text keeps
    // its own selection and scroll position.
    void PlugText(QMTxText* text);
    QMTxText* GetText() const { return fText; }
    // Not owned; the pane's commands (Cut, Copy, Paste ...), asked after the
    // format commands. Null leaves the format commands alone.
    void SetCommandFactory(QMTextPaneCommandFactory* factory);

    // QMTextPane, QMTextDisplay
    QMTextInterface* GetTextInterface() override;
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override { QMTextPane::SelectRange(range, redraw); }
    // QMTextDisplay: the window takes the focus; announced as activated
    // here when it was the active pane already (its script window
    // announces a pane that becomes the active one).
    void Activate() override;
    // Selects the range and scrolls it into view (kShowInThirds: a third
    // of the window from its edge); drawn at once, also while another
    // window (the find window) holds the focus.
    void SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) override;
    QMRect GetFrameRect() override { return QMRect(0, 0, width(), height()); }
    QMRect GetTextRect(const QMRect& frame) override { return frame; }
    QMScrollable* GetScrollable() override;
    void ScrollToSelection() override;
    // The pane's timer (ten times a second): the text's idle work, and the
    // caret's blink at half the platform's cursor flash time while focused.
    void Perform() override;
    // QMDrawPrepMgr
    QMPaintSurface CreatePaintSurface() override;
    void BeginDrawing() override;
    void EndDrawing() override {}

    // Draws the whole visible text again.
    void Redraw();
    // Not owned; either may be null. The horizontal one shows only while
    // the text is wider than the window.
    void SetScrollBars(QScrollBar* vertical, QScrollBar* horizontal);
    // A zoom in percent; 0 fits the page width (PageWidthZoom).
    void SetZoom(int32_t percent);
    int32_t PageWidthZoom() const;

    // The command chain: format commands, the pane's factory, the engine's.
    bool DoCommand(int32_t commandID);
    bool UpdateCommand(int32_t commandID, QMCommandUIObject& item);
    // Moves the caret to the point unless it lies in the selection, then
    // pops the menu up there and runs the chosen command; answers it (0:
    // nothing chosen). The menu is the program's menu resource 103 (Cut,
    // Copy, Paste, Insert Non-Speaking Character and the Style sub-menu)
    // with the window's items after it.
    int32_t ShowContextMenuAt(const QPoint& local);
    // The items the context menu adds to its resource: the spelling answers
    // for the word at the caret and its synonyms; a kind of pane adds its
    // own.
    virtual QMContextMenuItems GetContextMenuItems();
    // Runs the command chosen in the context menu: a window inside the
    // main window sends it along the main window's command route, as a
    // menu item's (which reaches this window through its document window,
    // after the document window's own commands and before the frame's);
    // any other (in a dialog, a palette) through its own command chain.
    // The spelling and thesaurus answers are made by the pane's command
    // factory.
    virtual void RunContextMenuCommand(int32_t commandID);
    // The main window's command route, for the windows inside it: runs the
    // command and answers true, or answers false for a window it does not
    // route for. With the route, the menu's program commands show the
    // states the route gives them. Installed by the main window.
    using MainWindowCommands = std::function<bool(QWidget& window, int32_t commandID)>;
    static void SetMainWindowCommands(MainWindowCommands commands);
    // Whether the main window routes this window's commands.
    bool IsRoutedByMainWindow();
    // The colour menus at a screen point: the chosen colour goes to the
    // selection as one undo step; false when nothing changed.
    bool PickTextColour(const QPoint& globalPoint);
    bool PickHighlightColour(const QPoint& globalPoint);
    // Not owned; a script pane's keys (Return and Tab between elements,
    // Typefill). Null: keys go to the text as in any text pane.
    void SetScriptKeys(QMScriptPaneKeyHandlerFactory* keys) { fScriptKeys = keys; }

    // Not owned; the colour menus' platform (swatches, colour dialog).
    void SetColorMenuMgr(QMColorMenuMgr* manager) { fColorMenus = manager; }
    // The colour the highlighter puts on text, program-wide: the colour
    // last chosen on the highlighter button; white ("None") until then.
    static void SetHighlighterColour(const QMColor& colour);
    static QMColor GetHighlighterColour();

    // The ruler's drag guide: a dotted vertical line over the text at x,
    // painted over the window's image and never into it, so moving or
    // hiding it leaves nothing behind. -1: no guide.
    void ShowGuide(int32_t x);
    void HideGuide();
    int32_t GuideX() const { return fGuideX; }

    // A press inside the selection waits for the pointer to pass the
    // platform's start-drag distance before the selection is dragged.
    bool IsDraggingSelection() const { return fInternalDrag; }
    QPTextPaneDragAndDrop& GetDragAndDrop() const { return *fDragAndDrop; }
    int32_t ClickCount() const { return fClicks.Count(); }
    // What was painted since the last call (for watching redraws).
    QRegion TakePaintedRegion();
    // Whether the text draws into this window now.
    bool HoldsText() const;
    // While it lives, the window's work on its text (drawing, a new
    // layout) is not interrupted by another window taking the text over.
    class HoldingText {
    public:
        explicit HoldingText(const QPTxWindow* window);
        ~HoldingText();
        HoldingText(const HoldingText&) = delete;
        HoldingText& operator=(const HoldingText&) = delete;

    private:
        const QPTxWindow* fOuter;
    };

protected:
    // The window has just taken its text over from another window that
    // shows it (or from none); its surface is installed. True when the
    // text was laid out anew (the surface then follows its scroll position).
    virtual bool TextTaken() { return false; }

    void paintEvent(QPaintEvent* event) override;
    // The window is drawn anew at the next paint.
    void EngineDrew(const QRect& rect) override;
    void Invalidate(const QRect& rect) override;
    // Outside the window's own drawing, what the engine draws (a key's
    // lines, a scroll) is only noted: the next paint draws that part.
    bool RecordsEngineDrawing() const override { return !fRedrawing; }
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    bool HasArea() const { return width() > 0 && height() > 0; }
    void InstallSurface();
    bool HandleScrollKey(QKeyEvent* event);
    void ScrollVertically(int32_t pixels);
    void BeginDragPending(const QPoint& at);
    // One step of a drag selection to the event's point; a step that
    // scrolled the text draws the window afresh.
    void DragSelectionTo(QMMouseEvent event);
    void AutoscrollStep();
    void CancelSelectionDrag();
    // Drag and drop of text is the window's drag-and-drop object's
    // (QPTextPaneDragAndDrop.cpp), which scrolls the text a part each way
    // asked (+1 toward the start, -1 toward the end, 0 not that way).
    friend class QPTextPaneDragAndDrop;
    void ScrollPartsToward(int32_t horizontal, int32_t vertical);
    bool PickColour(const QPoint& globalPoint, bool highlight);
    QMMouseEvent PaneEvent(const QMouseEvent* event) const;
    // Typefill's suggestion, drawn after the caret over the text's image:
    // its text and colour, the line it stands on, the blank under it and
    // all the pixels it may touch (empty while there is none).
    struct Suggestion {
        QString text;
        QColor colour;
        QRect line;
        QRect blank;
        QRect covers;
    };
    static constexpr int kSuggestionFlags = Qt::AlignLeft | Qt::AlignBottom;
    static constexpr int kSuggestionMargin = 2;
    Suggestion SuggestionNow() const;
    // Paints again where the suggestion last stood and where it stands now.
    void RefreshSuggestion();
    void PaintSuggestion();
    // While another window has the focus (the find window, a dialog) the
    // text draws no highlight of its own: its selection is tinted in the
    // inactive highlight colour, so the writer still sees what was found.
    void PaintInactiveSelection();
    void CancelTypefill();

    // Where this window stood in the text when another window took it over.
    void KeepScrollPosition();
    void MarkStale();
    // The part of the window the engine drew into or was asked to draw
    // again: the next paint draws it anew from the text.
    void MarkChanged(const QRect& rect);
    // The whole window drawn from the text; only the changed part.
    void DrawAll();
    void DrawChanged();
    // The pages that meet `area` of an image just drawn take their colour.
    void ShowPageColors(QImage& image, const QRect& area);
    void UpdateScrollBars();
    void ScrollBarMoved();

    QMTxText* fText = nullptr;
    uint32_t fWindowId = 0;
    std::optional<QMPoint> fOwnScroll;
    std::unique_ptr<QMTxCmdHandler> fHandler;
    std::unique_ptr<QMTextWindowCommands> fCommands;
    // Keys become handlers here: the caret keys move and select by word,
    // paragraph, line, page and document.
    std::unique_ptr<QMKeyHandlerFactory> fKeyHandlers;
    QMTextPaneCommandFactory* fFactory = nullptr;
    QMColorMenuMgr* fColorMenus = nullptr;
    QMScriptPaneKeyHandlerFactory* fScriptKeys = nullptr;
    QMMouseListener* fTracker = nullptr;
    QMClickCounter fClicks;
    int32_t fBlinkTicks = 0;
    bool fButtonDown = false;
    bool fDragPending = false;
    bool fInternalDrag = false;
    QPoint fPressPoint;
    // The last point of a drag selection, and the timer that repeats it
    // while the pointer is outside the window.
    QMMouseEvent fDragEvent;
    QTimer fAutoscroll;
    // The window's drag source and drop target.
    std::unique_ptr<QPTextPaneDragAndDrop> fDragAndDrop;
    QRegion fPainted;
    // Where the suggestion after the caret was last asked to be painted.
    QRect fSuggestionCovers;
    int32_t fGuideX = -1;
    // The image no longer shows the text as it is: the next paint draws it.
    bool fStale = true;
    QRegion fChanged;
    // Where a changed part is drawn before it is copied into the image.
    QImage fApart;
    bool fRedrawing = false;
    QPointer<QScrollBar> fVertical;
    QPointer<QScrollBar> fHorizontal;
    bool fSettingBars = false;
};
