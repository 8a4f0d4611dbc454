/*
 * Runs an export as an incremental job, handing the object itself to the runner. ExportToText runs
 * the same job and then reads the result from the memory block.
 */
#include "QMExportObject.h"

#include "QMIncrementalActionRunner.h"
#include "QMMemObject.h"
#include "QMMultiPageText.h"
#include "QMOStream.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"

// A text that is null or no QMMultiPageText leaves fText null, which makes the step count 0.
QMExportObject::QMExportObject(QMTextInterface* text, std::unique_ptr<QMOStream> out, std::string name)
    : fText(dynamic_cast<QMMultiPageText*>(text)), fOut(std::move(out)), fName(std::move(name)) {}

QMExportObject::~QMExportObject() = default;

std::string QMExportObject::GetProgressMessage() const {
    return MakeResourceString(QMStringKeys::kQuillmateExportProgress) + fName;
}

int32_t QMExportObject::GetStepCount() { return fText ? fText->GetTextLength() : 0; }

int32_t QMExportObject::Export() {
    QMIncrementalActionRunner runner("", GetProgressMessage(), this);
    return runner.Run();
}

// SetMemoryBackEnd must come first, or the answer is null and 0. The bytes belong to the memory
// object.
int32_t QMExportObject::ExportToText(const char** bytes) {
    Export();
    if (!fOut || !fBlock) {
        *bytes = nullptr;
        return 0;
    }
    *bytes = fBlock->GetData();
    return fOut->GetLength();
}

void QMExportObject::WriteBytes(std::string_view bytes) {
    if (!bytes.empty()) fOut->WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}
