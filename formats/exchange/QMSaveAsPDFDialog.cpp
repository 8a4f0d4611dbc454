/*
 * QMSaveDocumentAsPDF chooses the script or text dialog, whose constructor gets the platform's
 * part from the factory. Run then stores the print choices, clears them and hands over to that
 * part. The choices are shared state, reached through the QMPrintOptions instance and the script,
 * so a local guard object restores them when Run ends.
 */
#include "QMSaveAsPDFDialog.h"

#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMPrintOptions.h"
#include "QMSPDocument.h"
#include "QMSaveAsPDFDialogImpFactory.h"

namespace {

// The print options and the script's page range as they stood, put back
// when it goes.
class KeptPrintChoices {
public:
    explicit KeptPrintChoices(QMDocument& document)
        : fOptions(QMPrintOptions::Instance()), fScript(dynamic_cast<QMSPDocument*>(&document)) {
        if (fScript) fPageRange = fScript->GetPrintPageRange();
    }
    ~KeptPrintChoices() {
        // Overwrites the shared options as a whole, so changes made to them while the dialog ran
        // are lost.
        QMPrintOptions::Instance() = fOptions;
        if (fScript) fScript->SetPrintPageRange(fPageRange);
    }
    // A copy would restore the same old choices a second time, possibly over newer ones.
    KeptPrintChoices(const KeptPrintChoices&) = delete;
    KeptPrintChoices& operator=(const KeptPrintChoices&) = delete;

private:
    QMPrintOptions fOptions;
    // Null for a document that is not a script; the page range is then neither read nor restored.
    QMSPDocument* fScript;
    std::string fPageRange;
};

QMSaveAsPDFDialogImpFactory* Factory() { return QMSaveAsPDFDialogImpFactory::Instance(); }

}  // namespace

QMSaveAsPDFDialog::QMSaveAsPDFDialog(QMDocument& document, std::unique_ptr<QMSaveAsPDFDialogImp> imp)
    : fDocument(document), fImp(std::move(imp)) {}

QMSaveAsPDFDialog::~QMSaveAsPDFDialog() = default;

bool QMSaveAsPDFDialog::Run() {
    if (!fImp) return false;
    // Must be made before the clearing below, or it would keep the cleared values and put those
    // back.
    const KeptPrintChoices kept(fDocument);
    QMPrintOptions::Instance().Clear();
    if (auto* script = dynamic_cast<QMSPDocument*>(&fDocument)) script->SetPrintPageRange({});
    return fImp->Run();
}

bool QMSaveAsPDFDialog::GetIncludeTitlePage() {
    // Without settings the title page goes first.
    bool include = true;
    if (const auto settings = QMPreference::Find()) settings->GetBool(QMPrefKeys::kIncludeTitlePageInPDF, include);
    return include;
}

void QMSaveAsPDFDialog::SetIncludeTitlePage(bool include) {
    // Without settings the answer is dropped, and the next dialog starts from true again.
    if (const auto settings = QMPreference::Find()) settings->SetBool(QMPrefKeys::kIncludeTitlePageInPDF, include);
}

// Without a factory the platform part is null, and Run answers false before touching any print
// choice.
QMSaveScriptAsPDFDialog::QMSaveScriptAsPDFDialog(QMSPDocument& document, const std::string& defaultName)
    : QMSaveAsPDFDialog(document, Factory() ? Factory()->CreateScriptPDFDialog(document, {}, defaultName) : nullptr) {}

QMSaveTextAsPDFDialog::QMSaveTextAsPDFDialog(QMDocument& document, const std::string& defaultName)
    : QMSaveAsPDFDialog(document, Factory() ? Factory()->CreateTextPDFDialog(document, {}, defaultName) : nullptr) {}

bool QMSaveDocumentAsPDF(QMDocument& document) {
    const std::string name =
        document.GetPlatformDocument() ? document.GetDocumentName(QMDocumentNameMode::kWithoutExtension) : "";
    // Every document that is not a script gets the text dialog. The dialog is a temporary that
    // lives until Run has returned.
    if (auto* script = dynamic_cast<QMSPDocument*>(&document)) return QMSaveScriptAsPDFDialog(*script, name).Run();
    return QMSaveTextAsPDFDialog(document, name).Run();
}
