#pragma once

// A text display over a text alone, and a display manager that answers it
// as the active text display, as the main window does in the program.

#include "QMDisplayMgr.h"
#include "QMRangeSpec.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"

class TextOnlyDisplay : public QMTextDisplay {
public:
    explicit TextOnlyDisplay(QMTextInterface* text) : fText(text) {}
    void Activate() override {}
    QMTextInterface* GetTextInterface() override { return fText; }
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override { fText->SelectRange(range, redraw); }
    void SelectRangeAndShow(int32_t, const QMRangeSpec& range) override { fText->SelectRange(range, QMRedraw::kNo); }

private:
    QMTextInterface* fText;
};

// The program's display manager for its life; the one before comes back
// after it.
class ActiveTextDisplay : public QMDisplayMgr {
public:
    explicit ActiveTextDisplay(QMTextDisplay* shown = nullptr) : display(shown), fBefore(Instance()) {
        SetInstance(this);
    }
    ~ActiveTextDisplay() override { SetInstance(fBefore); }
    ActiveTextDisplay(const ActiveTextDisplay&) = delete;
    ActiveTextDisplay& operator=(const ActiveTextDisplay&) = delete;

    QMTextDisplay* GetActiveTextDisplay() override { return display; }
    bool IsScriptPaneActive() override { return scriptPane; }

    QMTextDisplay* display = nullptr;
    bool scriptPane = false;

private:
    QMDisplayMgr* fBefore;
};
