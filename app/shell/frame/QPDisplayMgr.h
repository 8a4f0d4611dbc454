#pragma once

// The display manager of the running program: the active pane is the text
// window of the main window's active script window. The find window, the
// go-to finders and the bookmarks dialog reach the script through it.

#include <memory>

#include "QMDisplayMgr.h"
#include "QMTextDisplay.h"

class QPTxWindow;

// A text window as the text model's display: selecting selects in its
// text, showing scrolls the selection into the window.
class QPTextDisplay : public QMTextDisplay {
public:
    explicit QPTextDisplay(QPTxWindow& window) : fWindow(window) {}
    void Activate() override;
    QMTextInterface* GetTextInterface() override;
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override;
    void SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) override;
    QPTxWindow& GetWindow() const { return fWindow; }

private:
    QPTxWindow& fWindow;
};

class QPDisplayMgr : public QMDisplayMgr {
public:
    QMDisplayPane* GetActivePane() override { return GetActiveTextDisplay(); }
    QMTextDisplay* GetActiveTextDisplay() override;
    QMDocument* GetActiveDocument() override;
    // The script's text, or its cards or outline in place of it.
    bool IsScriptPaneActive() override;

private:
    std::unique_ptr<QPTextDisplay> fDisplay;
};
