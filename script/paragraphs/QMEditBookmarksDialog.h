#pragma once

// The Bookmarks dialog's model: the bookmarks of the script a text display
// shows, in script order, edited as a list (rename, delete) and written
// back over the script's bookmarks only by Apply, so that Cancel drops
// every change. GoTo moves the display's selection to a bookmark while the
// dialog stays open. Indexes out of range do nothing.

#include <cstdint>
#include <string>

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

    QMTextDisplay& fDisplay;
    QMParDataFinder fFinder;
};
