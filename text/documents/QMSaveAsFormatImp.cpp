/*
 * Holds the shared null format from start-up to exit, and lets a save through only for a fully
 * named format.
 */
#include "QMSaveAsFormatImp.h"

#include "QMExitHandlers.h"

namespace {

std::shared_ptr<QMSaveAsFormatImp> gNullFormat;

}  // namespace

void QMSaveAsFormatImp::SaveAs(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) {
    if (GetExtension().empty() || GetDescription().empty()) return;
    DoSave(document, file, copy);
}

const std::shared_ptr<QMSaveAsFormatImp>& QMNullSaveAsFormatInstance() { return gNullFormat; }

void QMBuildNullSaveAsFormat() {
    gNullFormat = std::make_shared<QMNullSaveAsFormat>();
    // Only this reference is dropped; a handle still sharing the format keeps it alive.
    QMExitHandlers::Add([] { gNullFormat.reset(); });
}
