/*
 * Two format objects tie an extension, a description and a format ID to the shared exporting save,
 * while two export objects do the writing by handing the stream to the document. The template
 * export differs from the document export only in raising the document's template mark during the
 * write. Both formats answer CheckWritten with the same reopening test, which turns a file that
 * fails to load into an exception.
 */
#include "QMLegacyExportObjects.h"

#include "QMDocument.h"
#include "QMException.h"
#include "QMExportFormatIDs.h"
#include "QMFileSpec.h"
#include "QMFormatPrompts.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMSaveAsFormatPromptFactory.h"

namespace {

constexpr int32_t kLegacyTemplateDescription = 234;

}  // namespace

QMQMRExportObject::QMQMRExportObject(QMTextInterface* text, QMDocument& document, std::unique_ptr<QMOStream> out,
                                     std::string name)
    : QMExportObject(text, std::move(out), std::move(name)), fDocument(document) {}

bool QMQMRExportObject::DoStep(int32_t& position) {
    // The whole file in one step: the document writes its records itself.
    fDocument.Write(*GetStream());
    // Progress jumps to the full count, since no later step will move it.
    position = GetStepCount();
    return false;
}

bool QMQuillmate5_7TemplateExportObject::DoStep(int32_t& position) {
    QMDocument& document = GetDocument();
    // Takes the old mark before it is changed and puts it back on every way out, also when Write
    // throws. A document already marked stays marked.
    struct Restore {
        QMDocument& document;
        bool savedAsTemplate;
        ~Restore() { document.SetSavedAsTemplate(savedAsTemplate); }
    } restore{document, document.IsSavedAsTemplate()};
    document.SetSavedAsTemplate(true);
    return QMQMRExportObject::DoStep(position);
}

QMQMRFormat::QMQMRFormat()
    : QMExportingSaveAsFormat("qmr", QMFormatPrompts::kLegacyDocumentDescriptionID, QMExportFormatID::kLegacyDocument) {}

// Without a prompt factory the export goes ahead unwarned. The prompt's answer is not looked at
// here, so it cannot stop the save.
void QMQMRFormat::DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) {
    // Unless the writer silenced it; the prompt keeps the answer.
    if (QMSaveAsFormatPromptFactory* prompts = QMSaveAsFormatPromptFactory::Instance())
        prompts->CreatePrompt(GetDescription())->ShowIfWanted();
    QMExportingSaveAsFormat::DoSave(document, file, copy);
}

void QMQMRFormat::CheckWritten(QMDocument& document, const QMFileSpec& file, const QMMemObject& bytes) const {
    QMCheckOpensAgain(document, bytes, file.GetName());
}

QMQuillmate5_7TemplateFormat::QMQuillmate5_7TemplateFormat()
    : QMExportingSaveAsFormat("qmt", kLegacyTemplateDescription, QMExportFormatID::kLegacyTemplate) {}

void QMQuillmate5_7TemplateFormat::CheckWritten(QMDocument& document, const QMFileSpec& file, const QMMemObject& bytes) const {
    QMCheckOpensAgain(document, bytes, file.GetName());
}

void QMCheckOpensAgain(QMDocument& document, const QMMemObject& file, const std::string& name) {
    const std::unique_ptr<QMDocument> check = document.NewEmptyOfSameKind();
    if (!check) return;
    try {
        check->ReadFromMemory(file.GetData(), file.GetLength());
    } catch (const QMException& problem) {
        // The cause's code is passed on with the longer message. For "Draft.qmr" and the cause
        // "bad record" it ends in "would not open again (bad record)." Exceptions of other types
        // pass through unchanged.
        throw QMException(name + " was not saved: the file written would not open again (" + problem.GetMessage() +
                              ").",
                          problem.GetCode());
    }
}
