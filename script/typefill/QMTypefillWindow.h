#pragma once

// The Typefill pop-up list as the Typefill manager and the script pane's
// keys see it: rows to show next to the caret (matching list entries while
// completing, the elements after Return on an empty paragraph), one of
// them selected. It never takes the keyboard focus from the script. The
// platform draws it; without a platform the rows are kept and nothing is
// shown.

#include <cstdint>
#include <string>
#include <vector>

#include "QMKeyEvent.h"
#include "QMRect.h"

// One row: a name and, in the element list, the letter that picks it
// (0 for none).
struct QMTypefillListItem {
    std::string name;
    char letter = 0;
    // "[L] Name" with a letter, the name alone without.
    std::string Label() const { return letter ? std::string("[") + letter + "] " + name : name; }
    friend bool operator==(const QMTypefillListItem&, const QMTypefillListItem&) = default;
};

class QMTypefillWindow {
public:
    virtual ~QMTypefillWindow() = default;

    const std::vector<QMTypefillListItem>& GetRows() const { return fRows; }
    virtual void SetRows(const std::vector<QMTypefillListItem>& rows);
    // -1 selects nothing.
    virtual void Select(int32_t index);
    int32_t GetSelectedIndex() const { return fSelected; }
    // An empty row when nothing is selected.
    QMTypefillListItem GetSelectedRow() const;
    bool IsVisible() const { return fVisible; }
    void Show(const std::string& caption);
    void Hide();
    const std::string& GetCaption() const { return fCaption; }

    // Up, Down, Home, End, Page Up, Page Down move the selection within the
    // rows; true for those keys when there is a selection.
    bool HandleNavigationKey(const QMKeyEvent& event);
    // The first row whose letter equals ch ignoring case; -1 when none.
    int32_t FindLetter(char ch) const;
    // Selects the first row of that exact name, else the first row.
    void SelectByName(const std::string& name);

    // Where the caret is, in screen coordinates, for placing the pop-up:
    // (left, bottom of the caret line); set by the manager before Show.
    void SetAnchor(const QMRect& caret) { fAnchor = caret; }
    const QMRect& GetAnchor() const { return fAnchor; }

protected:
    virtual void ShowWindow(const std::string&) {}
    virtual void HideWindow() {}
    // Rows a page moves: those that fit the visible list.
    virtual int32_t RowsPerPage() const { return 8; }

private:
    std::vector<QMTypefillListItem> fRows;
    int32_t fSelected = -1;
    bool fVisible = false;
    std::string fCaption;
    QMRect fAnchor;
};
