/*
 * Carries an error that nothing caught from its message box to copies of the unsaved work. Message
 * builds the text that Ask shows, and OfferRecoveryCopies gathers the modified documents, asks
 * once and passes them to WriteRecoveryCopies. There each document gets a free name beside its
 * file, is written, and is entered in the recovery list. No state is kept between calls; the
 * outcome travels back in RecoveryResult.
 */
#include "QMUnhandledError.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDocument.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMLog.h"
#include "QMPlatformDocument.h"
#include "QMRecoveryCopies.h"

namespace QMUnhandledError {

namespace {

bool Taken(const std::filesystem::path& path) {
    // The link itself is looked at, not its target, so a dangling link counts as taken; writing to
    // that name would create a file wherever the link points.
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// Read-only documents are included, unlike in QMRecoveryCopies::Modified: their copy is a new
// file.
std::vector<QMDocument*> ModifiedDocuments() {
    std::vector<QMDocument*> modified;
    for (QMDocument* document : QMDocument::GetOpenDocuments())
        if (document->IsModified()) modified.push_back(document);
    return modified;
}

// The file the copy goes beside: the document's own, or one named after it
// in the folder for untitled documents, in the form its Save writes.
std::string BesidePath(const QMDocument& document, const std::string& untitledFolder) {
    if (document.HasFile()) return document.GetFileSpec().GetPath();
    std::string name = std::filesystem::path(document.GetPathName()).filename().string();
    if (name.empty()) name = "Untitled";
    // A document named "Draft" gives "Draft.qmx" here, which RecoveryCopyPath turns into "Draft
    // (recovered).qmx".
    if (std::filesystem::path(name).extension().empty()) name += ".qmx";
    return untitledFolder + name;
}

// The copy is what the document's Save writes, so that File > Open takes
// it as it takes the document's own file.
void WriteCopy(QMDocument& document, const std::string& copy) {
    QMFile file(QMFileSpec::QMFileSpecFromPath(copy));
    if (QMPlatformDocument* peer = document.GetPlatformDocument()) {
        peer->WriteDocument(file);
    } else {
        document.WriteToFile(file);
    }
}

// The next start offers the copy back.
void ListCopy(const QMDocument& document, const std::string& copy) {
    if (QMRecoveryCopies* running = QMRecoveryCopies::Running()) {
        running->Record(document, copy);
        return;
    }
    // The braces fill QMRecoveryEntry in the order of its fields; as all three are strings,
    // reordering them would mix up the values and still compile.
    QMRecoveryCopies::AddToList(
        {copy, document.HasFile() ? document.GetFileSpec().GetPath() : std::string(), document.GetDisplayName()});
}

}  // namespace

std::string Message(const std::string& typeName, const std::string& what, const std::string& during) {
    return "An unhandled error occurred in Quillmate.\n\ntype\t" + typeName + "\nerror\t" + what + "\nwhile\t" +
           during +
           "\n\nSelect:\nAbort \tto terminate the program;\n"
           "Retry \tto let Quillmate attempt to handle the error; or\n"
           "Ignore \tto do nothing.\n\n"
           "If you choose Abort, you'll have a chance to save modified documents first.";
}

Choice Ask(const std::string& message) {
    // The answer is the button's place, counted from 1; 2 and unexpected numbers both become
    // Retry.
    switch (ShowThreeButtonDialog("Error!", message, {}, "&Abort", "&Retry", "&Ignore")) {
        case 1: return Choice::kAbort;
        case 3: return Choice::kIgnore;
        default: return Choice::kRetry;
    }
}

std::string RecoveryCopyPath(const std::string& path) {
    const std::filesystem::path original(path);
    const std::string stem = original.stem().string();
    const std::string extension = original.extension().string();
    // For "/d/Act One.qmx" the first candidate is "/d/Act One (recovered).qmx"; if that is taken,
    // number 2 gives "/d/Act One (recovered 2).qmx". The name is only picked, not reserved, so it
    // should be used at once.
    for (int number = 1;; ++number) {
        const std::string suffix = number == 1 ? " (recovered)" : " (recovered " + std::to_string(number) + ")";
        const std::filesystem::path candidate = original.parent_path() / (stem + suffix + extension);
        if (!Taken(candidate)) return candidate.string();
    }
}

RecoveryResult WriteRecoveryCopies(const std::vector<QMDocument*>& documents, const std::string& untitledFolder) {
    RecoveryResult result;
    for (QMDocument* document : documents) {
        // Picked inside the loop, after the previous copy was written: two untitled documents of
        // the same name would otherwise get the same path, and the second would overwrite the
        // first.
        const std::string copy = RecoveryCopyPath(BesidePath(*document, untitledFolder));
        try {
            WriteCopy(*document, copy);
            result.written.push_back(copy);
            // Comes after the write, so a copy whose writing threw is not listed.
            ListCopy(*document, copy);
        } catch (const std::exception& failure) {
            QMLog::Warning("the recovery copy " + copy + " could not be written: " + failure.what());
            result.failed.push_back(document->GetDisplayName());
        }
    }
    return result;
}

RecoveryResult OfferRecoveryCopies(const std::string& untitledFolder) {
    const std::vector<QMDocument*> modified = ModifiedDocuments();
    if (modified.empty()) return {};
    const int answer = ShowAlert(
        "Quillmate will close. Save the modified documents to recovery copies beside their files first?",
        "Each copy is named after its document with \"(recovered)\" added; the documents' own files are not "
        "changed.",
        kQMAlertButtonsYesNo, QuestionDialogType());
    // The empty result also stands for "nothing was modified"; the caller cannot tell the two
    // apart.
    if (answer != kQMAlertYes) return {};
    RecoveryResult result = WriteRecoveryCopies(modified, untitledFolder);
    if (!result.failed.empty()) {
        std::string names;
        for (const std::string& name : result.failed) names += (names.empty() ? "" : ", ") + name;
        ShowAlert("These documents could not be saved to recovery copies: " + names, {}, kQMAlertButtonsOK,
                  ErrorDialogType());
    }
    return result;
}

}  // namespace QMUnhandledError
