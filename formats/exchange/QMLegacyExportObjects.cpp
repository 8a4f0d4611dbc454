#include "QMLegacyExportObjects.h"

#include "QMDocument.h"
#include "QMExportFormatIDs.h"
#include "QMOStream.h"
#include "QMSaveAsFormatPromptFactory.h"
#include "QMTxDocument.h"
#include "QMTxText.h"

namespace {

constexpr int32_t kLegacyDocumentDescription = 233;
constexpr int32_t kLegacyTemplateDescription = 234;

QMTextInterface* MainTextOf(QMDocument& document) {
    auto* text = dynamic_cast<QMTxDocument*>(&document);
    return text ? text->GetText() : nullptr;
}

// Unless the writer silenced it; the prompt keeps the answer.
void WarnOfLostFeatures() {
    QMSaveAsFormatPromptFactory* factory = QMSaveAsFormatPromptFactory::Instance();
    if (factory != nullptr) factory->CreatePrompt(QMQMRFormat().GetDescription())->ShowIfWanted();
}

}  // namespace

QMQMRExportObject::QMQMRExportObject(QMDocument& document, std::unique_ptr<QMOStream> out, std::string name)
    : QMQMRExportObject(document, std::move(out), std::move(name), NoWarning{}) {
    WarnOfLostFeatures();
}

QMQMRExportObject::QMQMRExportObject(QMDocument& document, std::unique_ptr<QMOStream> out, std::string name,
                                     NoWarning)
    : QMExportObject(MainTextOf(document), std::move(out), std::move(name)), fDocument(document) {}

QMQuillmate5_7TemplateExportObject::QMQuillmate5_7TemplateExportObject(QMDocument& document,
                                                                       std::unique_ptr<QMOStream> out,
                                                                       std::string name)
    : QMQMRExportObject(document, std::move(out), std::move(name), NoWarning{}), fDocument(document) {}

bool QMQuillmate5_7TemplateExportObject::DoStep(int32_t& position) {
    struct Restore {
        QMDocument& document;
        bool savedAsTemplate;
        ~Restore() { document.SetSavedAsTemplate(savedAsTemplate); }
    } restore{fDocument, fDocument.IsSavedAsTemplate()};
    fDocument.SetSavedAsTemplate(true);
    return QMQMRExportObject::DoStep(position);
}

bool QMQMRExportObject::DoStep(int32_t& position) {
    // The whole file in one step: the document writes its records itself.
    fDocument.Write(*GetStream());
    position = GetStepCount();
    return false;
}

QMQMRFormat::QMQMRFormat() : QMExportingSaveAsFormat("qmr", kLegacyDocumentDescription, QMExportFormatID::kLegacyDocument) {}

QMQuillmate5_7TemplateFormat::QMQuillmate5_7TemplateFormat() : QMExportingSaveAsFormat("qmt", kLegacyTemplateDescription, QMExportFormatID::kLegacyTemplate) {}
