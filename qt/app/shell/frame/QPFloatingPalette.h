#pragma once

// A floating palette's window: a tool window over the main window (it
// hides and closes with it) with a title, a close button and a frame the
// writer can move and size, but no minimise or maximise. It opens where
// its contents last stored its frame under their preference key, or at
// the default frame. Its contents (QPFloatingPaletteInterface) hear of
// every move, size, close and activation; closing from the caption only
// tells the contents, which hide the palette: the window lives on and the
// next Show brings back the same one.
//
// A palette control that wants the menu commands and accelerators while
// it holds the keyboard focus names itself the command-routing window;
// the command route offers it each command first, but only while the
// focus is still in it.

#include <QPointer>
#include <QWidget>

#include <string>

#include "QMFloatingPaletteImp.h"

class QPFloatingPaletteInterface {
public:
    virtual ~QPFloatingPaletteInterface() = default;
    virtual void OnPaletteSize(int32_t width, int32_t height) = 0;
    virtual void OnPaletteLayout() = 0;
    virtual void OnPaletteMove() = 0;
    virtual void OnPaletteClose() = 0;
    virtual void OnPaletteDeactivate() {}
    virtual void OnPaletteActivate() {}
    // The contents' own widget: the palette window places it inside itself.
    virtual QWidget* GetPaletteWindow() = 0;
};

class QPFloatingPaletteImp : public QWidget, public QMFloatingPaletteImp {
public:
    // The contents are not owned and must outlive the palette.
    explicit QPFloatingPaletteImp(QPFloatingPaletteInterface& contents);

    // Sets the window up: its title, and its frame from the preference key
    // (the default frame when nothing is stored there).
    void CreatePalette(const std::string& preferenceKey, const std::string& title);
    // Lets the contents lay themselves out again.
    void Relayout();

    // QMFloatingPaletteImp
    bool IsVisible() const override { return isVisible(); }
    void GetFrame(QMRect& frame) const override;
    void SetFrame(const QMRect& frame) override;
    void Show() override;
    void Hide() override { hide(); }
    void SetFocus() override;
    bool HasFocus() const override;

    static QWidget* GetCommandRoutingWindow() { return sRoutingWindow; }
    static void SetCommandRoutingWindow(QWidget* window) { sRoutingWindow = window; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPFloatingPaletteInterface& fContents;
    static inline QPointer<QWidget> sRoutingWindow;
};
