/*
 * Runs the importer's steps through an incremental runner while an opening scope is alive, and
 * gives those steps one way to add text, which reads the text's current length before each
 * insertion.
 */
#include "QMImportObject.h"

#include "QMDocumentNotifications.h"
#include "QMIncrementalActionRunner.h"
#include "QMRangeSpec.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTextInterface.h"

QMImportObject::QMImportObject(QMTextInterface* target, QMIStream* input, std::string name)
    : fTarget(target), fInput(input), fName(std::move(name)) {}

QMImportObject::~QMImportObject() = default;

std::string QMImportObject::GetProgressMessage() const {
    return MakeResourceString(QMStringKeys::kQuillmateImportProgress) + fName;
}

int32_t QMImportObject::Import() {
    QMIncrementalActionRunner runner("", GetProgressMessage(), this);
    const QMDocumentNotifications::OpeningScope opening;
    return runner.Run();
}

QMGenericRange<int> QMImportObject::AppendText(std::string_view bytes) {
    const int32_t end = fTarget->GetTextLength();
    // A step that yields no bytes gets an empty range at the end, and ReplaceText is not called.
    if (bytes.empty()) return QMGenericRange<int>(end, end);
    return fTarget->ReplaceText(std::string(bytes), QMRangeSpec::QMRangeSpecAtOffset(end));
}
