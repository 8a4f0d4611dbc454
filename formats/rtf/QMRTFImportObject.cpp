/*
 * Runs a QMRTFReader over the input, a step per DoStep call, and lets the constructor decide which
 * sink takes the text: one matched to the target, a plain-text one, or the caller's own.
 */
#include "QMRTFImportObject.h"

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMIStream.h"
#include "QMRTFReader.h"
#include "QMRTFTargets.h"
#include "QMSPTxTextBase.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTxText.h"

namespace {

// A sink that drops the text: document mode over a target that is no
// text object.
class NoTarget : public QMRTFSink {
public:
    void Write(const std::string&, const QMRTFFormat&) override {}
};

// The script test comes first, so a target that would pass both gets elements.
std::unique_ptr<QMRTFSink> DocumentTarget(QMTextInterface* target) {
    if (QMSPText* script = ScriptTextOf(target)) return std::make_unique<QMRTFScriptTarget>(*script);
    if (auto* text = dynamic_cast<QMTxText*>(target)) return std::make_unique<QMRTFRichTextTarget>(*text);
    return std::make_unique<NoTarget>();
}

}  // namespace

// The reader is handed a reference to *fOwnSink, so the sink must exist first; the order of the
// members in the class ensures that.
QMRTFImportObject::QMRTFImportObject(QMTextInterface* target, QMIStream* input, std::string name)
    : QMImportObject(target, input, std::move(name)),
      fOwnSink(DocumentTarget(target)),
      fReader(std::make_unique<QMRTFReader>(*input, *fOwnSink)) {}

QMRTFImportObject::QMRTFImportObject(QMTextInterface* target, QMIStream* input, std::string name, QMOStream& output)
    : QMImportObject(target, input, std::move(name)),
      fOwnSink(std::make_unique<QMRTFPlainTarget>(output)),
      fReader(std::make_unique<QMRTFReader>(*input, *fOwnSink)) {}

// fOwnSink stays null here; the caller's sink must outlast the reader.
QMRTFImportObject::QMRTFImportObject(QMIStream* input, std::string name, QMRTFSink& sink)
    : QMImportObject(nullptr, input, std::move(name)), fReader(std::make_unique<QMRTFReader>(*input, sink)) {}

QMRTFImportObject::~QMRTFImportObject() = default;

// Known from the input's length before the first step, so that the
// progress dialog has its range from the start.
int32_t QMRTFImportObject::GetStepCount() {
    // Reading moves the input's position, so the sum below holds only before the first step: 5000
    // characters give 5001, but 905 once a chunk of 4096 is read.
    if (fReader->GetStepCount() > 0) return fReader->GetStepCount();
    return GetInput()->GetLength() - GetInput()->GetPosition() + 1;
}

bool QMRTFImportObject::IsRTF() const { return fReader->IsRTF(); }

const QMRTFStyle& QMRTFImportObject::GetStyle(int32_t styleNumber) const { return fReader->GetStyle(styleNumber); }

bool QMRTFImportObject::DoStep(int32_t& counter) {
    const bool more = fReader->Step(counter);
    if (!fReader->IsRTF()) {
        ShowAlert(MakeResourceString(QMStringKeys::kQuillmateNotRTF), "", kQMAlertButtonsOK, ErrorDialogType());
        return false;
    }
    return more;
}
