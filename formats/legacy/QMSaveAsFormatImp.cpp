/*
 * Keeps one shared null format, filled at start-up and emptied by an exit handler.
 */
#include "QMSaveAsFormatImp.h"

#include "QMExitHandlers.h"

namespace {

std::shared_ptr<QMSaveAsFormatImp> gNullFormat;

}  // namespace

const std::shared_ptr<QMSaveAsFormatImp>& QMNullSaveAsFormatInstance() { return gNullFormat; }

void QMBuildNullSaveAsFormat() {
    gNullFormat = std::make_shared<QMNullSaveAsFormat>();
    // Drops this pointer only; a copy held elsewhere keeps the format alive.
    QMExitHandlers::Add([] { gNullFormat.reset(); });
}
