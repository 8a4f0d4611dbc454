#pragma once

// A small editable field on the text engine: a scene title or summary
// edited in place, a note field, an index card's title line. It owns its
// text, routes keys, clicks and commands to it, draws it with its edit
// frame, keeps a single-line field at least 1000 units wide (and as wide as
// its text), and turns web and mail addresses in the text it is given into
// links that open on release. The platform subclass supplies the window:
// Hide, IsShown, Invalidate, ShowAt, MoveTo, GetPlatformWindow,
// CreateGraphics, GetFrameRect, GetTextRect and CreatePaintSurface.
//
// Its owner hears of it only through its messages: "Edit Modified" after
// each key, and, from the window, "Edit Lose Focus", "Edit Escape Key
// Pressed" and the Tab key message.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "QMDrawPrepMgr.h"
#include "QMEdit.h"
#include "QMGraphics.h"
#include "QMTextPane.h"

class QMCommandUIObject;
class QMFontSpec;
class QMKey;
class QMTextPaneCommandFactory;
class QMTxCmdHandler;
class QMTxText;

// Whether Hide really hides the window (read by the platform subclass).
enum class QMHideWindow { kNo, kYes };
enum class QMLines { kSingle, kMulti };
enum class QMPaneState { kInactive, kActive };

namespace QMEditMessages {
inline constexpr const char* kModified = "Edit Modified";
inline constexpr const char* kGetFocus = "Edit Get Focus";
inline constexpr const char* kLoseFocus = "Edit Lose Focus";
inline constexpr const char* kEscapeKey = "Edit Escape Key Pressed";
}  // namespace QMEditMessages

class QMTxTextEdit : public QMEdit, public QMDrawPrepMgr, public QMTextPane {
public:
    // A single-line field is never narrower than this.
    static constexpr int32_t kSingleLineMinWidth = 1000;

    explicit QMTxTextEdit(QMHideWindow hideWindow);
    ~QMTxTextEdit() override;

    std::string GetText() override;
    // Web ("http:", "https:", "www.") and mail ("mailto:") addresses
    // become links; the text reads back exactly as given. A "www." link
    // targets its text with "http://" in front.
    void SetText(const std::string& text) override;

    // A click and release at the window point.
    virtual void PlaceCaretAt(const QMPoint& point);
    virtual void Invalidate() = 0;
    // Moves the window to the rectangle, shows it with the focus, then
    // FitToRect.
    virtual void ShowAt(const QMRect& rect) = 0;
    virtual void MoveTo(const QMRect& rect) = 0;
    virtual void* GetPlatformWindow() = 0;
    // A surface on the window, for drawing and measuring.
    virtual QMGraphics CreateGraphics() = 0;
    bool IsMultiLine() const { return fLines == QMLines::kMulti; }
    QMTxText* GetTextObject() const { return fText.get(); }

    void BeginDrawing() override {}
    void EndDrawing() override {}

    QMTextInterface* GetTextInterface() override;
    QMScrollable* GetScrollable() override;
    void ScrollToSelection() override;

    void BeginEdit(const QMRect& rect, const std::string& text, QMLines lines);
    // The pane becomes the text's display and the text active, and back.
    void AttachDisplay();
    void DetachDisplay();
    void Draw(QMGraphics& graphics, QMPaneState state);
    void SelectWordAt(const QMPoint& point);
    void SetSelection(const QMRangeSpec& range, QMRedraw redraw);
    std::pair<int32_t, int32_t> GetSelection() const;
    QMHideWindow HidesWindow() const { return fHideWindow; }
    void SetLines(QMLines lines) { fLines = lines; }

    // Paste is the pane's own; other identifiers go to the command
    // factory. False for an identifier nobody knows.
    bool DoCommand(int32_t commandID);
    bool UpdateCommand(int32_t commandID, QMCommandUIObject& item);
    // Not owned; null leaves the pane with Paste, Undo and Redo only.
    void SetCommandFactory(QMTextPaneCommandFactory* factory) { fCommandFactory = factory; }
    void PasteAndShow();
    // The font applied to the whole text, its size scaled by 4/3 from
    // points to the screen's pixels; a size of 0 or less changes no size.
    void SetFont(const QMFontSpec& font);

    // Lays the text out in the rectangle (a single-line field as wide as
    // its text, at least kSingleLineMinWidth) and binds it to the window.
    void FitToRect(const QMRect& rect);
    void MoveAndFit(const QMRect& rect);
    // One key from the window: Enter in a single-line field is swallowed;
    // anything else reaches the text, which keeps one font throughout.
    void HandleKey(const QMKey& key);

    void PostTabKey(bool shiftDown);
    void PostLoseFocus();
    void PostEscapeKey();

private:
    int32_t MeasureTextWidth();
    void DispatchNamed(const char* name);

    std::unique_ptr<QMTxText> fText;
    QMLines fLines = QMLines::kMulti;
    std::unique_ptr<QMTxCmdHandler> fCommandHandler;
    QMHideWindow fHideWindow;
    QMTextPaneCommandFactory* fCommandFactory = nullptr;
};
