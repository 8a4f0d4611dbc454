#pragma once

// The colours a text window shows its text in: the page background, the
// text, the invisibles (paragraph marks and the like) and the Typefill
// suggestion. A window that shows a text implements it; setting a colour
// redraws every pane of the window's frame at once. Dialogs that change
// the colours of a text find the manager of a window that shows it.

#include <vector>

#include "QMColor.h"

class QMTxText;

class QPTextColorManager {
public:
    virtual ~QPTextColorManager();
    QPTextColorManager(const QPTextColorManager&) = delete;
    QPTextColorManager& operator=(const QPTextColorManager&) = delete;

    virtual QMColor GetBackgroundColour() const = 0;
    virtual void SetBackgroundColour(const QMColor& colour) = 0;
    virtual QMColor GetTextColour() const = 0;
    virtual void SetTextColour(const QMColor& colour) = 0;
    virtual QMColor GetInvisiblesColour() const = 0;
    virtual void SetInvisiblesColour(const QMColor& colour) = 0;
    // Program-wide: the Typefill manager keeps it.
    virtual QMColor GetTypefillColour() const = 0;
    virtual void SetTypefillColour(const QMColor& colour) = 0;

    // The text whose colours it manages; null while it shows none.
    virtual const QMTxText* GetManagedText() const = 0;

    // The manager of a window that shows the text, or null.
    static QPTextColorManager* Of(const QMTxText& text);
    // The manager of the window with the keyboard focus, else the first
    // that shows a text; null when none does.
    static QPTextColorManager* Current();

protected:
    QPTextColorManager();
    // True while the manager's window has the keyboard focus.
    virtual bool HasFocus() const = 0;

private:
    static std::vector<QPTextColorManager*>& Managers();
};
