#pragma once

// A text pane's window over Qt: the field's text drawn by the engine into
// the widget's backing image, its keys, clicks and focus changes handed to
// the pane. Tab, Shift+Tab and Escape go to the field's owner as messages;
// losing the focus tells the owner too. Letters pressed with Control or Alt
// are left to the window's shortcuts.
//
// The engine draws into the widget when the program's graphics platform is
// the Qt one (QPGraphicsPlatform); under any other the field draws nowhere.

#include <QPointer>

#include "QMTxTextEdit.h"
#include "QPBackedWindow.h"

class QMMouseEvent;

class QPTxTextEdit : public QPBackedWindow, public QMTxTextEdit {
public:
    // The border between the window's edge and the text.
    static constexpr int32_t kBorder = 2;

    explicit QPTxTextEdit(QWidget* parent = nullptr, QMHideWindow hideWindow = QMHideWindow::kYes);
    ~QPTxTextEdit() override;

    void Hide() override;
    bool IsShown() override { return fShown; }
    void Invalidate() override;
    void ShowAt(const QMRect& rect) override;
    void MoveTo(const QMRect& rect) override;
    void* GetPlatformWindow() override { return static_cast<QWidget*>(this); }
    QMGraphics CreateGraphics() override;
    QMRect GetFrameRect() override { return QMRect(0, 0, width(), height()); }
    QMRect GetTextRect(const QMRect& frame) override;
    QMPaintSurface CreatePaintSurface() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Tab belongs to the field's owner, not to Qt's focus chain.
    bool focusNextPrevChild(bool) override { return false; }

private:
    uint32_t fWindowId = 0;
    bool fShown = false;
    QMMouseListener* fTracker = nullptr;
};
