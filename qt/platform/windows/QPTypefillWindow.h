#pragma once

// The Typefill pop-up on the screen: a small captioned tool window with a
// list of the rows Typefill offers, next to the caret of the script being
// typed in. It never takes the keyboard focus (showing it does not activate
// it, clicking it does not either); a key that reaches it anyway goes back
// to the script. Near the bottom of the screen it opens above the caret.
//
// Closing it (the window manager's close, Alt+F4) closes nothing of its
// own: Typefill is cancelled and the program's main window is asked to
// close in the ordinary way, so the questions about unsaved documents are
// asked.

#include <QListWidget>
#include <QPointer>
#include <QWidget>

#include "QMTypefillWindow.h"
#include "QPTxWindow.h"

class QPTypefillWindow : public QWidget, public QMTypefillWindow {
public:
    // Room between the caret line and the pop-up.
    static constexpr int kBelowCaret = 5;
    static constexpr int kAboveCaret = 32;

    explicit QPTypefillWindow(QWidget* owner);
    ~QPTypefillWindow() override;

    // Makes the pop-up of the program's Typefill manager over the owner
    // (the main window), which owns it; nothing when no manager is
    // installed.
    static QPTypefillWindow* Install(QWidget* owner);
    // The pop-up installed, or null.
    static QPTypefillWindow* Installed();

    // The text window whose caret the pop-up follows; not owned.
    void SetTextWindow(QPTxWindow* window) { fTextWindow = window; }
    QListWidget& List() { return *fList; }

    void SetRows(const std::vector<QMTypefillListItem>& rows) override;
    void Select(int32_t index) override;

protected:
    void ShowWindow(const std::string& caption) override;
    void HideWindow() override { hide(); }
    int32_t RowsPerPage() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Place();
    // The caret's line in screen coordinates; empty without a text window.
    QRect CaretOnScreen() const;

    QListWidget* fList;
    QPointer<QPTxWindow> fTextWindow;
};
