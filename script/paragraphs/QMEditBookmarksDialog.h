#pragma once

// The Bookmarks dialog's model: the bookmarks of the script a text display
// shows, in script order, edited as a list (rename, delete) and written
// back over the script's bookmarks only by Apply, so that Cancel drops
// every change. GoTo moves the display's selection to a bookmark while the
// dialog stays open. Indexes out of range do nothing.
//
// The script may change while the dialog is open (idle work adds
// continueds), so an item keeps its place among the script's bookmarks,
// not an offset: GoTo and Apply look the places up again.

#include <cstdint>
#include <string>
#include <vector>

#include "QMParDataFinder.h"

class QMTextDisplay;

class QMEditBookmarksDialog {
public:
    explicit QMEditBookmarksDialog(QMTextDisplay& display);
    virtual ~QMEditBookmarksDialog() = default;

    // Shows the dialog until the writer closes it; the platform's.
    virtual void Run() {}

    int32_t GetCount() const;
    // Empty for an index out of range.
    std::string GetName(int32_t index) const;
    void Rename(const std::string& name, int32_t index);
    void Delete(int32_t index);
    void GoTo(int32_t index);
    // The script's bookmarks become exactly the list.
    void Apply();

    QMTextDisplay& GetDisplay() const { return fDisplay; }

private:
    bool InRange(int32_t index) const { return index >= 0 && index < GetCount(); }
    // The offset of the script's bookmark that was the origin-th when the
    // dialog opened; -1 when there is no longer such a bookmark.
    int32_t CurrentOffset(const QMParDataFinder& now, int32_t index) const;

    QMTextDisplay& fDisplay;
    QMParDataFinder fFinder;
    std::vector<int32_t> fOrigin;  // each item's place at opening
};
