#include "QPQuillmateApp.h"

#include <QAction>
#include <QApplication>
#include <exception>
#include <filesystem>
#include <system_error>

#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "QMCoreStartupBindings.h"
#include "QPAppIcon.h"
#include "QMAppPrefs.h"
#include "QMDocumentsFolder.h"
#include "QMException.h"
#include "QMFileSpec.h"
#include "QMAlert.h"
#include "QMLog.h"
#include "QMNavigatorWindow.h"
#include "QMRecoveryCopies.h"
#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMStartup.h"
#include "QPTextToSpeechEngineImp.h"
#include "QMWorkspace.h"
#include "QPCommandLineInfo.h"
#include "QPDocumentWindows.h"
#include "QPDisplayMgr.h"
#include "QPMainFrame.h"
#include "QPNavigatorWindow.h"
#include "QPReportFactory.h"
#include "QPScriptNoteWindowFactory.h"
#include "QPTypefillWindow.h"
#include "QPPlatformBindings.h"
#include "QPSaveAsDialogFactory.h"
#include "QPSPDocument.h"
#include "QPChildFrame.h"
#include "QPShortcutTable.h"
#include "QPSingleInstance.h"
#include "QPCollabFactory.h"
#include "QPTarnbeckBindings.h"
#include "QPWorkspaceHelper.h"

namespace {

QPQuillmateApp* gApp = nullptr;

// Runs an action once the window's first exposure has been drawn. A
// palette shown while the program is still starting stands on the screen
// undrawn (black on a bare X server) until the start-up is through; shown
// from the event loop after the main window's first drawing, it draws at
// once.
class AfterFirstExposure : public QObject {
public:
    static void Run(QWidget& widget, std::function<void()> action) {
        QWindow* window = widget.windowHandle();
        if (window == nullptr || !widget.isVisible() || window->isExposed()) {
            action();
            return;
        }
        window->installEventFilter(new AfterFirstExposure(window, std::move(action)));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() && fAction) {
            // Queued, so that it runs after the exposure is drawn.
            QTimer::singleShot(0, watched, std::move(fAction));
            fAction = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    AfterFirstExposure(QWindow* window, std::function<void()> action) : QObject(window), fAction(std::move(action)) {}

    std::function<void()> fAction;
};

}  // namespace

QPQuillmateApp::QPQuillmateApp() {
    if (gApp == nullptr) gApp = this;
}

QPQuillmateApp::~QPQuillmateApp() {
    fFrame.reset();
    if (gApp == this) gApp = nullptr;
}

QPQuillmateApp* QPQuillmateApp::Get() { return gApp; }

int QPQuillmateApp::Run(const QPCommandLineInfo& commandLine, QPSingleInstance* instance) {
    if (!InitInstance(commandLine, instance)) return 1;
    return QApplication::exec();
}

bool QPQuillmateApp::InitInstance(const QPCommandLineInfo& commandLine, QPSingleInstance* instance) {
    // Every window of the program shows the program's icon, the document
    // windows' corners and system menus included.
    QPInstallAppIcon();
    try {
        fFrame = std::make_unique<QPMainFrame>();
    } catch (const std::exception& failure) {
        QMLog::Warning(failure.what());
        return false;
    }
    // Typefill's pop-up belongs to the main window, so it closes with it.
    QPTypefillWindow::Install(fFrame.get());
    // The save dialog, unless the start-up bound another.
    if (!QMSaveAsDialogFactory::Instance()) QMSaveAsDialogFactory::SetInstance(new QPSaveAsDialogFactory);
    AfterMainWindow();
    const bool recovered = OfferRecoveredDocuments() > 0;
    if (commandLine.GetShellCommand() == QPCommandLineInfo::ShellCommand::kFileOpen) {
        OpenDocument(QMFileSpec::QMFileSpecFromPath(commandLine.GetFileName()));
    } else {
        OpenStartupDocuments(recovered);
    }
    AfterLaunch();
    fFrame->RestoreWindowPlacement();
    // The navigator comes back as the writer left it (shown the first time),
    // once the main window has drawn itself.
    AfterFirstExposure::Run(*fFrame, [] { QMNavigator::RestoreNavigator(); });
    LoadShortcuts();
    std::error_code error;
    std::filesystem::current_path(QMGetDocumentsFolder(), error);
    if (error) QMLog::Warning("the documents folder could not be made the current folder: " + error.message());
    // Files handed over by later starts open after this start's own.
    if (instance) instance->SetHandler([this](const std::string& path) { TakeHandOver(path); });
    return true;
}

// The recovered documents come first: the last session's files reopen
// after them, and a file that came back with its kept changes is not
// opened a second time.
int QPQuillmateApp::OfferRecoveredDocuments() {
    const std::vector<QMRecoveryEntry> pending = QMRecoveryCopies::Pending();
    if (pending.empty()) return 0;
    const int answer = ShowThreeButtonDialog(QMRecoveryTexts::kOfferCaption, QMRecoveryCopies::OfferMessage(pending), {},
                                             QMRecoveryTexts::kOpenButton, QMRecoveryTexts::kLaterButton,
                                             QMRecoveryTexts::kDiscardButton);
    if (answer == 3) {
        QMRecoveryCopies::Discard(pending);
        return 0;
    }
    if (answer != 1) return 0;
    int opened = 0;
    QMRecoveryCopies* copies = QMRecoveryCopies::Running();
    for (const QMRecoveryEntry& entry : pending) {
        // A copy that does not open stays listed: the alert named it.
        QMDocument* document = fFrame->GetDocumentWindows().OpenRecovered(entry);
        if (!document) continue;
        ++opened;
        if (copies) copies->Adopt(*document, entry);
    }
    return opened;
}

// The last session's documents, in their stacking order, so that the one
// that was active comes up on top; files deleted since are passed over.
// With nothing reopened or recovered the writer starts on a new script,
// which the first file opened afterwards replaces while it is untouched.
void QPQuillmateApp::OpenStartupDocuments(bool recovered) {
    const bool reopened =
        QMAppPrefs::GetReopenWorkspace() &&
        QMWorkspace().Reopen([this](const std::string& path) { OpenDocument(QMFileSpec::QMFileSpecFromPath(path)); });
    if (!reopened && !recovered) fStartupWindow = fFrame->GetDocumentWindows().NewScript();
}

QMDocument* QPQuillmateApp::GetActiveDocument() {
    QPChildFrame* window = fFrame ? fFrame->GetDocumentWindows().Active() : nullptr;
    return window ? &window->GetDocument().GetScriptDocument() : nullptr;
}

std::unique_ptr<QMTextToSpeechBinding> QPQuillmateApp::CreateSpeechBinding() {
    return std::make_unique<QPTextToSpeechEngineImp>();
}

void QPQuillmateApp::OnShutdown() {
    // The navigator's palette is a window of the main window: it goes first.
    QMNavigator::ReleaseNavigatorWindow();
    fFrame.reset();
    QMQuillmateApp::OnShutdown();
}

QMDocument* QPQuillmateApp::OpenDocument(const QMFileSpec& file) { return OpenDocumentFile(file); }

QMDocument* QPQuillmateApp::OpenDocumentFile(const QMFileSpec& file) {
    if (!fFrame) return nullptr;
    QMDocument* opened = fFrame->GetDocumentWindows().OpenFile(file.GetPath());
    // The start-up's new script gives way to the first file that opens,
    // unless the writer has touched it.
    QPointer<QWidget> startup = fStartupWindow;
    fStartupWindow.clear();
    auto* window = dynamic_cast<QPChildFrame*>(startup.data());
    if (opened && window && &window->GetDocument().GetScriptDocument() != opened && !window->GetDocument().IsModified() &&
        !window->GetDocument().HasFile())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) frame->close();
    return opened;
}

QMDocument* QPQuillmateApp::RevertDocument(QMDocument& document) {
    return fFrame ? fFrame->GetDocumentWindows().Revert(document) : nullptr;
}

void QPQuillmateApp::TakeHandOver(const std::string& path) {
    if (fFrame) {
        if (fFrame->isMinimized()) fFrame->showNormal();
        fFrame->raise();
        fFrame->activateWindow();
    }
    if (!path.empty()) {
        OpenDocument(QMFileSpec::QMFileSpecFromPath(path));
    }
}

// The writer's stored shortcuts replace the accelerators; each menu item
// then shows its command's first shortcut.
void QPQuillmateApp::LoadShortcuts() {
    const QList<QAction*> accelerators = fFrame->GetAcceleratorActions();
    if (QPLoadShortcuts(accelerators, QMRegistryStore::Default())) fFrame->ShowShortcutTexts();
}

void QPBindApplication(QMStartupBindings& bindings) {
    bindings.BindApplication([] { return new QPQuillmateApp; });
    bindings.Bind<QMWorkspaceHelper, QPWorkspaceHelper>();
    bindings.Bind<QMCollabFactory, QPCollabFactory>();
    // The active pane: the main window's current script window.
    bindings.Bind<QMDisplayMgr, QPDisplayMgr>();
    bindings.Bind<QMNavigatorWindowFactory, QPNavigatorWindowFactory>();
    // Report dialogs, and the report documents in the main window's area.
    bindings.Bind<QMReportFactory, QPReportFactory>();
    // Script notes open in a floating window over the main window.
    bindings.Bind<QMScriptNoteWindowFactory, QPScriptNoteWindowFactory>();
    QPBindCloudWindows(bindings);
}

std::unique_ptr<QMStartup> QPStartQuillmate() {
    QMStartupBindings bindings = QMCoreStartupBindings();
    QPBindPlatformServices(bindings);
    QPBindApplication(bindings);
    return std::make_unique<QMStartup>(bindings);
}

int QPRunQuillmate(const QPCommandLineInfo& commandLine, QPSingleInstance* instance) {
    // Reading aloud is set up at the start-up (OnStartup); its synthesiser
    // reads its data meanwhile on a thread of its own.
    QPTextToSpeechEngineImp::BeginSynthesiserSetUp();
    const std::unique_ptr<QMStartup> startup = QPStartQuillmate();
    QPQuillmateApp* app = QPQuillmateApp::Get();
    if (!app) throw QMException("The application object is not the window layer's", 0);
    const int code = app->Run(commandLine, instance);
    if (instance) instance->Stop();
    return code;
}
