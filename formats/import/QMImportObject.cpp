#include "QMImportObject.h"

#include "QMDocumentNotifications.h"
#include "QMIncrementalActionRunner.h"
#include "QMNotificationCenter.h"
#include "QMRangeSpec.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTextInterface.h"

namespace {

void Post(std::string_view name) {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, nullptr);
}

// Announces the opening for one scope: observers that hold back work while
// a document is being filled hear the end also when a step throws.
class OpeningScope {
public:
    OpeningScope() { Post(QMDocumentNotifications::kBeingOpened); }
    ~OpeningScope() { Post(QMDocumentNotifications::kFinishedOpening); }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;
};

}  // namespace

QMImportObject::QMImportObject(QMTextInterface* target, QMIStream* input, std::string name)
    : fTarget(target), fInput(input), fName(std::move(name)) {}

QMImportObject::~QMImportObject() = default;

std::string QMImportObject::GetProgressMessage() const {
    return MakeResourceString(QMStringKeys::kQuillmateImportProgress) + fName;
}

int32_t QMImportObject::Import() {
    QMIncrementalActionRunner runner("", GetProgressMessage(), this);
    OpeningScope opening;
    return runner.Run();
}

QMGenericRange<int> QMImportObject::AppendText(std::string_view bytes) {
    const int32_t end = fTarget->GetTextLength();
    if (bytes.empty()) return QMGenericRange<int>(end, end);
    return fTarget->ReplaceText(std::string(bytes), QMRangeSpec::QMRangeSpecAtOffset(end));
}
