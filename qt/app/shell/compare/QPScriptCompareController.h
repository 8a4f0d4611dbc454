#pragma once

// Tools > Script Compare on a script window: the window's script is the
// older one; the writer picks the newer script in an open dialog, and the
// comparison opens as a new, modified script titled after the older one
// with " Changes". A file that is no script, or that cannot be read, is
// named in an alert and nothing opens; cancelling the dialog does nothing.
// Neither script changes.

#include <functional>
#include <memory>

#include "QMScriptCompareController.h"

class QPSPDocument;

class QPScriptCompareController : public QMScriptCompareController {
public:
    // The comparison, once made, goes to `show` (the script window hands
    // it to the main window's document area).
    using Show = std::function<void(std::unique_ptr<QPSPDocument>)>;
    QPScriptCompareController(QPSPDocument& first, Show show);

    void Run();

private:
    QPSPDocument& fFirst;
    Show fShow;
};
