// The main frame's Help menu: the web links (help topics on F1 while the
// writer wants it so), the tutorials, Customer Support and About.

#include <QAction>
#include <QKeySequence>
#include <filesystem>
#include <string>
#include <system_error>

#include "QMAlert.h"
#include "QMAppTexts.h"
#include "QMCommandIDs.h"
#include "QMDialogTypes.h"
#include "QMDirectoryFactory.h"
#include "QMFileSpec.h"
#include "QMWebLinks.h"
#include "QPAboutDlg.h"
#include "QPCommandUIObject.h"
#include "QPDocumentWindows.h"
#include "QPMainFrame.h"
#include "QPSupportDlg.h"

namespace {


}  // namespace

// Each row gives the first and last command ID it answers, the function that runs it and an update
// function, which is null throughout this table. The shared functions pass the command ID on, so
// one function serves seven links and another three tutorials.
std::span<const QPMainFrame::FrameCommand> QPMainFrame::HelpMenuCommands() {
    static constexpr auto webLink = [](QPMainFrame&, int32_t commandID) { QMWebLinks::LaunchWebLink(commandID); };
    static constexpr auto tutorial = [](QPMainFrame& frame, int32_t commandID) { frame.OpenTutorial(commandID); };
    // The array is static because the returned span only points at it; a plain local array would
    // be gone once the function returns.
    static const FrameCommand commands[] = {
        {QMCommandIDs::kHelpTopics, QMCommandIDs::kHelpTopics, webLink, nullptr},
        {QMCommandIDs::kHomePage, QMCommandIDs::kHomePage, webLink, nullptr},
        {QMCommandIDs::kCheckForUpdates, QMCommandIDs::kCheckForUpdates, webLink, nullptr},
        {QMCommandIDs::kSubmitFeedback, QMCommandIDs::kSubmitFeedback, webLink, nullptr},
        {QMCommandIDs::kWebSupport, QMCommandIDs::kWebSupport, webLink, nullptr},
        {QMCommandIDs::kEmailSupport, QMCommandIDs::kEmailSupport, webLink, nullptr},
        {QMCommandIDs::kScriptSharingLink, QMCommandIDs::kScriptSharingLink, webLink, nullptr},
        {QMCommandIDs::kOutlineTutorial, QMCommandIDs::kOutlineTutorial, tutorial, nullptr},
        {QMCommandIDs::kScriptTutorial, QMCommandIDs::kScriptTutorial, tutorial, nullptr},
        {QMCommandIDs::kShootingScriptTutorial, QMCommandIDs::kShootingScriptTutorial, tutorial, nullptr},
        {QMCommandIDs::kCustomerSupport, QMCommandIDs::kCustomerSupport,
         [](QPMainFrame& frame, int32_t) { frame.RunSupport(); }, nullptr},
        {QMCommandIDs::kAbout, QMCommandIDs::kAbout, [](QPMainFrame& frame, int32_t) { frame.RunAbout(); }, nullptr},
    };
    return commands;
}

// The tutorial template of the command, from the "Tutorial" folder of the
// program's data, opens as a new document; without it the writer is told
// which file is missing and where it belongs.
void QPMainFrame::OpenTutorial(int32_t commandID) {
    QMDirectoryFactory* folders = QMDirectoryFactory::Instance();
    if (!folders) return;
    // Folder and name are joined with no separator between them, so the folder path has to end in
    // one.
    const std::string folder = folders->GetTutorialDirectorySpec().GetPath();
    const std::string name(TutorialFileForCommand(commandID));
    // With an error code the file test does not throw: a path that cannot be examined counts as no
    // file and leads to the alert.
    std::error_code error;
    if (std::filesystem::is_regular_file(folder + name, error)) {
        fWindows->OpenFile(folder + name);
        return;
    }
    ShowAlert("The tutorial \"" + name + "\" is not installed.", "It belongs in the folder \"" + folder + "\".",
              kQMAlertButtonsOK, InformationDialogType());
}

void QPMainFrame::RunAbout() {
    QPAboutDlg about(this);
    about.exec();
}

void QPMainFrame::RunSupport() {
    QPSupportDlg support(this);
    support.exec();
}

// Reuses the Help Topics action among the accelerators, or makes one on the first call, then gives
// it F1 or takes the key away.
void QPMainFrame::SetF1Help(bool on) {
    QAction* help = nullptr;
    for (QAction* made : fAccelerators)
        if (QPCommandUIObject::CommandIdOf(*made) == QMCommandIDs::kHelpTopics) help = made;
    if (!help) {
        help = new QAction(this);
        QPCommandUIObject::SetCommandId(*help, QMCommandIDs::kHelpTopics);
        help->setShortcutContext(Qt::WindowShortcut);
        connect(help, &QAction::triggered, this, [this] { DoCommand(QMCommandIDs::kHelpTopics); });
        addAction(help);
        // Recording the action lets the next call find it. Otherwise each call would add another,
        // and two actions holding F1 in one window make the key ambiguous to Qt, which then
        // triggers neither.
        fAccelerators.push_back(help);
    }
    // An empty list removes the key but keeps the action, so help can be switched on again later.
    help->setShortcuts(on ? QList<QKeySequence>{QKeySequence(Qt::Key_F1)} : QList<QKeySequence>{});
}
