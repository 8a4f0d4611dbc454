#pragma once

// Tools > Script Compare on a script window: the window's script is the
// older one; the writer picks the newer script in an open dialog, and the
// comparison opens as a new, modified script titled after the older one
// with " Changes". A file that is no script, or that cannot be read, is
// named in an alert and nothing opens; cancelling the dialog does nothing.
// Neither script changes.

#include <memory>

#include "QMScriptCompareController.h"

class QPSPDocument;

class QPScriptCompareController : public QMScriptCompareController {
public:
    explicit QPScriptCompareController(QPSPDocument& first);

protected:
    std::unique_ptr<QMSPDocument> CreateScriptDocument() override;
    void DoRun() override;

private:
    QPSPDocument& fFirst;
};
