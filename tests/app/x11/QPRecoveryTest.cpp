// Unsaved changes that outlive the program: the "Error!" box's recovery
// copies open through File > Open as the scripts they keep; and a program
// killed (SIGKILL) while its autosave question is up leaves the writer's
// file as it was, and the next start offers back the edits of a titled
// and an untitled script, which come back into their windows and are
// saved from there.

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QMApp.h"
#include "QMAutoSaveMgr.h"
#include "QMBackups.h"
#include "QMCoreStartupBindings.h"
#include "QMPeriodicActionFactory.h"
#include "QMRecoveryCopies.h"
#include "QMAppProfile.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QMUnhandledError.h"
#include "QPEventLoopActionFactory.h"
#include "ScriptWindowSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace qmtest;

QString Type(const std::string& text) { return QStringLiteral("type --delay 30 '%1'").arg(QString::fromStdString(text)); }
QString Key(const char* keys) { return QStringLiteral("key ") + QString::fromUtf8(keys); }

bool Holds(const std::vector<std::string>& paragraphs, const std::string& text) {
    for (const std::string& paragraph : paragraphs)
        if (paragraph.find(text) != std::string::npos) return true;
    return false;
}

// The "Error!" box's Abort with Yes: each modified script is written beside
// its file (an untitled one in the given folder), and each copy opens as a
// script through the program's File > Open with the edits it keeps, while
// the writer's own file stays as it was.
TEST_F(ProgramWithAlertsTest, TheErrorBoxsRecoveryCopiesOpenAsTheScriptsTheyKeep) {
    TempDir folder;
    const fs::path file = folder.Path() / "Act One.qmx";
    fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", file);
    const std::string onDisk = ReadFile(file);
    QPDocumentWindows& windows = Frame().GetDocumentWindows();
    QPChildFrame* titled = windows.Open(file.string());
    ASSERT_NE(titled, nullptr);
    TypeInto(*titled, "KEPT EDIT ");
    QPChildFrame* untitled = windows.NewScript();
    TypeInto(*untitled, "UNTITLED DRAFT");
    ASSERT_TRUE(titled->GetDocument().IsModified());

    alerts->answer = kQMAlertYes;
    const QMUnhandledError::RecoveryResult result = QMUnhandledError::OfferRecoveryCopies(folder.Folder());
    ASSERT_EQ(result.written.size(), 2u);
    EXPECT_TRUE(result.failed.empty());
    EXPECT_EQ(ReadFile(file), onDisk) << "the writer's file is never written over";
    // Listed for the next start.
    EXPECT_EQ(QMRecoveryCopies::LoadList().size(), 2u);

    const std::vector<std::string> alertsBefore = alerts->alerts;
    for (const auto& [copy, kept] : {std::pair{result.written[0], "KEPT EDIT"}, {result.written[1], "UNTITLED DRAFT"}}) {
        SCOPED_TRACE(copy);
        EXPECT_EQ(fs::path(copy).extension(), ".qmx");
        QPChildFrame* reopened = windows.Open(copy);
        ASSERT_NE(reopened, nullptr) << (alerts->alerts.empty() ? "" : alerts->alerts.back());
        EXPECT_TRUE(Holds(ParagraphsOf(reopened->GetDocument().GetScriptDocument()), kept));
    }
    EXPECT_EQ(alerts->alerts, alertsBefore) << "no copy is refused";
    QMRecoveryCopies::Discard(QMRecoveryCopies::LoadList());
}

// The event loop's own timers, a thousand times as often: a three-minute
// autosave falls due in a fifth of a second.
class FastTimers : public QMPeriodicActionFactory {
public:
    std::unique_ptr<QMPeriodicActionInvoker> CreatePeriodicTimerInvoker(QMPeriodicAction* action,
                                                                        double rate) override {
        return fLoop.CreatePeriodicTimerInvoker(action, std::min(rate * 1000, 1000.0));
    }
    std::unique_ptr<QMPeriodicActionInvoker> CreateOneShotTimerInvoker(QMPeriodicAction* action,
                                                                       int delay) override {
        return fLoop.CreateOneShotTimerInvoker(action, delay / 1000);
    }
    std::unique_ptr<QMPeriodicActionInvoker> CreatePeriodicIdleInvoker(QMPeriodicAction* action,
                                                                       double rate) override {
        return fLoop.CreatePeriodicIdleInvoker(action, rate);
    }
    std::unique_ptr<QMPeriodicActionInvoker> CreateOneShotIdleInvoker(QMPeriodicAction* action,
                                                                      int delay) override {
        return fLoop.CreateOneShotIdleInvoker(action, delay);
    }

private:
    QPEventLoopActionFactory fLoop;
};

// The first process of the test below, started by it (never on its own):
// the program's start-up with its autosave every three minutes on fast
// timers, the question before saving on as by default; the script of
// QM_RECOVERY_SCRIPT and a new one, each typed into with real keys; then
// it waits at the autosave question until it is killed.
TEST(QPRecoveryChild, DISABLED_TypesIntoTwoScriptsAndWaitsAtTheAutosaveQuestion) {
    const QString script = qEnvironmentVariable("QM_RECOVERY_SCRIPT");
    if (script.isEmpty()) GTEST_SKIP() << "started by QPRecoveryProcess only";
    // The settings folder of the test that started this process (the test
    // main gives every run a folder of its own).
    const qmtest::ScopedEnv config("XDG_CONFIG_HOME", qEnvironmentVariable("QM_RECOVERY_CONFIG").toStdString());
    QMRegistryStore::ResetDefault();
    QMStartupBindings bindings = QMCoreStartupBindings();
    QPBindPlatformServices(bindings);
    QPBindApplication(bindings);
    bindings.Bind<QMPeriodicActionFactory>([] { return new FastTimers; });
    QMStartup startup(bindings);
    QPQuillmateApp* app = QPQuillmateApp::Get();
    ASSERT_TRUE(app && app->InitInstance(QPCommandLineInfo(1), nullptr));
    StartedProgram::CloseStartupScript(*app->GetMainFrame());
    app->GetAutoSaveMgr()->SetInterval(3);
    QPMainFrame& frame = *app->GetMainFrame();
    QPChildFrame* titled = frame.GetDocumentWindows().Open(script.toStdString());
    ASSERT_NE(titled, nullptr);
    ASSERT_TRUE(WaitFor([&] { return titled->GetTextWindow().hasFocus(); }));
    ASSERT_TRUE(SendWhile(frame, {Key("ctrl+End"), Key("Return"), Type("KEPT EDIT"), QStringLiteral("sleep 0.3")},
                          [] { return true; }));
    ASSERT_TRUE(SendWhile(frame, {Key("ctrl+n")}, [&] { return frame.GetDocumentWindows().Windows().size() == 2; }));
    QPChildFrame* untitled = frame.GetDocumentWindows().Active();
    ASSERT_TRUE(WaitFor([&] { return untitled->GetTextWindow().hasFocus(); }));
    ASSERT_TRUE(SendWhile(frame, {Type("UNTITLED DRAFT"), QStringLiteral("sleep 0.3")}, [] { return true; }));
    ASSERT_TRUE(Holds(ParagraphsOf(titled->GetDocument().GetScriptDocument()), "KEPT EDIT"));
    ASSERT_TRUE(Holds(ParagraphsOf(untitled->GetDocument().GetScriptDocument()), "UNTITLED DRAFT"));
    std::printf("typed\n");
    std::fflush(stdout);
    // Five quiet seconds, then the copies and the question; the parent
    // ends this process while it is up.
    WaitFor([] { return false; }, 90000);
}

// The program's settings and data folders of one test, for the programs
// it starts.
struct OwnFolders {
    OwnFolders() {
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.Path().string()));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((home.Path() / "config").string()));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((home.Path() / "data").string()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.Path().string()));
        fs::permissions(runtime.Path(), fs::perms::owner_all, fs::perm_options::replace);
        // The programs show the classic menus, which the test drives.
        {
            const qmtest::ScopedEnv config("XDG_CONFIG_HOME", (home.Path() / "config").string());
            QMRegistryStore::ResetDefault();
            QMAppProfile::WriteString("Settings", "MenuType", "False");
        }
        QMRegistryStore::ResetDefault();
    }
    fs::path RecoveryFolder() const { return home.Path() / "data" / "Quillmate" / "Quillmate 9" / "Backup"; }
    std::vector<std::string> Copies() const {
        std::vector<std::string> copies;
        std::error_code error;
        for (fs::directory_iterator it(RecoveryFolder(), error), end; !error && it != end; it.increment(error))
            if (it->path().filename().string().starts_with(QMRecoveryCopies::kPrefix)) copies.push_back(it->path());
        return copies;
    }
    TempDir home;
    TempDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

QString VisibleWindowNamed(const QString& pattern) {
    const QString found = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    return found.isEmpty() ? QString() : found.split(QLatin1Char('\n')).first();
}

QString WaitForWindowNamed(const QString& pattern, int ms) {
    QString found;
    WaitFor([&] {
        found = VisibleWindowNamed(pattern);
        if (found.isEmpty()) QThread::msleep(100);
        return !found.isEmpty();
    }, ms);
    return found;
}

void Screenshot(const char* name) {
    fs::create_directories(QM_BUILD_DIR "/screenshots");
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 QStringLiteral(QM_BUILD_DIR "/screenshots/%1.png").arg(name)});
}

// xdotool commands run one after the other on a window of another process.
void SendTo(const QString& window, const QStringList& runs) {
    QStringList commands{QStringLiteral("xdotool windowfocus --sync %1").arg(window)};
    for (const QString& run : runs) commands << QStringLiteral("xdotool ") + run;
    QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), commands.join(QStringLiteral(" && "))});
}

TEST(QPRecoveryProcess, EditsOfAProgramKilledAtTheAutosaveQuestionAreOfferedAndComeBack) {
    QM_NEEDS_X_SERVER();
    OwnFolders folders;
    const fs::path file = folders.home.Path() / "Act One.qmx";
    fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", file);
    const std::string onDisk = ReadFile(file);
    {
        QProcessEnvironment environment = folders.environment;
        environment.insert(QStringLiteral("QM_RECOVERY_SCRIPT"), QString::fromStdString(file.string()));
        environment.insert(QStringLiteral("QM_RECOVERY_CONFIG"), environment.value(QStringLiteral("XDG_CONFIG_HOME")));
        Program first(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=QPRecoveryChild.*"), QStringLiteral("--gtest_also_run_disabled_tests")},
                      environment);
        // Both copies written and the question up: then the program dies.
        const bool asking = WaitFor([&] {
            if (folders.Copies().size() < 2 || VisibleWindowNamed(QStringLiteral("^Quillmate$")).isEmpty()) {
                QThread::msleep(100);
                return false;
            }
            return true;
        }, 60000);
        Screenshot("recovery-1-autosave-question");
        ASSERT_TRUE(asking) << "no autosave question with two copies: " << first.Output() << first.Errors();
        first.Kill();
    }
    EXPECT_EQ(ReadFile(file), onDisk) << "the writer's file is untouched until they save";

    // The next start offers both; Open (the default button) brings them back.
    Program second({}, folders.environment);
    const QString offer = WaitForWindowNamed(QStringLiteral("^Recovered Documents$"), kProgramStartMs);
    Screenshot("recovery-2-offer");
    ASSERT_FALSE(offer.isEmpty()) << "no offer at the next start" << second.Errors();
    SendTo(offer, {Key("Return")});
    // The untitled script comes back last, on top: saved under a name.
    const QString main = WaitForWindowNamed(QStringLiteral("^Quillmate - \\[Document"), 30000);
    Screenshot("recovery-3-back");
    ASSERT_FALSE(main.isEmpty()) << second.Diagnosis();
    const fs::path draft = folders.home.Path() / "Draft.qmx";
    SendTo(main, {Key("ctrl+s"), QStringLiteral("sleep 2"), Key("ctrl+a"), Type(draft.string()),
                  QStringLiteral("sleep 0.5"), Key("Return")});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(draft); }, 20000)) << second.Errors();
    EXPECT_NE(ReadFile(draft).find("UNTITLED DRAFT"), std::string::npos);
    // File > Exit asks about the titled script, which Yes saves in place.
    SendTo(main, {Key("alt+f"), QStringLiteral("sleep 0.5"), Key("x")});
    const QString question = WaitForWindowNamed(QStringLiteral("^Quillmate$"), 20000);
    Screenshot("recovery-4-exit-question");
    ASSERT_FALSE(question.isEmpty()) << second.Errors();
    SendTo(question, {Key("Return")});
    ASSERT_TRUE(second.Finished(20000)) << "File > Exit did not end the program";
    EXPECT_EQ(second.ExitCode(), 0) << second.Errors();
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find("KEPT EDIT"), std::string::npos);
    EXPECT_NE(saved.find("Wind rattles the shutters."), std::string::npos) << "the rest of the script is there";
    // Saved and closed: nothing is kept, nothing is offered again.
    EXPECT_TRUE(folders.Copies().empty());
}

}  // namespace
