#pragma once

// A go-to finder: goes to the item of a name (a scene number, a page
// label, a bookmark) in a text display, or steps from the display's
// selection to the next or previous item. `name` says which kind of item
// where a finder serves several (an element's name, a revision set's);
// finders that need none ignore it. Both do nothing unless a finder
// overrides them.

#include <string>

#include "QMDirection.h"

class QMTextDisplay;

class QMFinder {
public:
    virtual ~QMFinder() = default;
    virtual void Find(const std::string& /*name*/, QMTextDisplay* /*display*/) {}
    virtual void FindNext(QMDirection /*direction*/, QMTextDisplay* /*display*/, const std::string& /*name*/) {}
};
