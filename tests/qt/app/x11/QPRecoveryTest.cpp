// Unsaved changes that outlive the program: the "Error!" box's recovery
// copies open through File > Open as the scripts they keep; and a program
// killed (SIGKILL) while its autosave question is up leaves the writer's
// file as it was, and the next start offers back the edits of a titled
// and an untitled script, which come back into their windows and are
// saved from there.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QThread>

#include <algorithm>
#include <chrono>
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

// The first visible window whose title matches, other than `besides`: a
// main window is titled "Quillmate" alone for a moment whenever its active
// window changes, so a question's title matches it too.
QString VisibleWindowNamed(const QString& pattern, const QString& besides = {}) {
    const QString found = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    for (const QString& window : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (window != besides) return window;
    return QString();
}

QString WaitForWindowNamed(const QString& pattern, int ms, const QString& besides = {}) {
    QString found;
    WaitFor([&] {
        found = VisibleWindowNamed(pattern, besides);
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
            if (folders.Copies().size() < 2 || VisibleWindowNamed(QStringLiteral("^Quillmate - Auto Save$")).isEmpty()) {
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
    const QString question = WaitForWindowNamed(QStringLiteral("^Quillmate$"), 20000, main);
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

// The program as shipped, with its default settings (autosave every 15
// minutes, asking first): a script opened and typed into and a new one
// typed into with real keys; a few seconds after the writer stops, the
// program is killed (SIGKILL). The next start offers both back, and every
// letter typed comes back with them: the titled script into its own file
// (Ctrl+S saves it in place, nothing asked), the new one saved under a name.
TEST(QPRecoveryProcess, EveryLetterTypedBeforeAKillIsOfferedBackAtTheNextStart) {
    QM_NEEDS_X_SERVER();
    OwnFolders folders;
    const fs::path file = folders.home.Path() / "Kitchen.qmx";
    fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", file);
    const std::string onDisk = ReadFile(file);
    const char* kTitled = "The kettle screams. Nobody moves.";
    const char* kUntitled = "EXT. HARBOUR - DAWN";
    const auto keeps = [&](const char* text) {
        for (const std::string& copy : folders.Copies())
            if (ReadFile(copy).find(text) != std::string::npos) return true;
        return false;
    };
    {
        Program first({QString::fromStdString(file.string())}, folders.environment);
        const QString window = WaitForMainWindowTitled(QStringLiteral("Quillmate - [Kitchen.qmx]"), first);
        ASSERT_FALSE(window.isEmpty());
        SendTo(window, {Key("ctrl+End"), Key("Return"), Type(kTitled), QStringLiteral("sleep 0.5"), Key("ctrl+n")});
        const QString untitled = WaitForWindowNamed(QStringLiteral("^Quillmate - \\[Document"), 30000);
        ASSERT_FALSE(untitled.isEmpty()) << first.Diagnosis();
        SendTo(untitled, {QStringLiteral("sleep 0.5"), Type(kUntitled)});
        // The writer stops; within seconds of the pause both are kept.
        QElapsedTimer pause;
        pause.start();
        const bool kept = WaitFor([&] {
            QThread::msleep(100);
            return keeps(kTitled) && keeps(kUntitled);
        }, 30000);
        ASSERT_TRUE(kept) << "nothing kept " << pause.elapsed() << " ms after the pause; copies: " << folders.Copies().size()
                          << "\n" << first.Errors();
        std::printf("kept %lld ms after the last key\n", static_cast<long long>(pause.elapsed()));
        first.Kill();
    }
    EXPECT_EQ(ReadFile(file), onDisk) << "the writer's file is untouched until they save";

    Program second({}, folders.environment);
    const QString offer = WaitForWindowNamed(QStringLiteral("^Recovered Documents$"), kProgramStartMs);
    Screenshot("recovery-kill-offer");
    ASSERT_FALSE(offer.isEmpty()) << "no offer at the next start" << second.Diagnosis();
    SendTo(offer, {Key("Return")});
    // The new script comes back last, on top: saved under a name.
    const QString main = WaitForWindowNamed(QStringLiteral("^Quillmate - \\[Document"), 30000);
    Screenshot("recovery-kill-back");
    ASSERT_FALSE(main.isEmpty()) << second.Diagnosis();
    const fs::path draft = folders.home.Path() / "Harbour.qmx";
    SendTo(main, {Key("ctrl+s"), QStringLiteral("sleep 2"), Key("ctrl+a"), Type(draft.string()),
                  QStringLiteral("sleep 0.5"), Key("Return")});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(draft); }, 20000)) << second.Errors();
    EXPECT_NE(ReadFile(draft).find(kUntitled), std::string::npos);
    // The titled script, the window under it: Ctrl+S writes its own file.
    // Window > 1: the first window opened.
    SendTo(main, {Key("alt+w"), QStringLiteral("sleep 0.5"), Key("1")});
    const QString titled = WaitForWindowNamed(QStringLiteral("^Quillmate - \\[Kitchen.qmx"), 20000);
    ASSERT_FALSE(titled.isEmpty()) << second.Diagnosis();
    ASSERT_TRUE(SaveThroughTheKeyboard(titled, file)) << "Ctrl+S did not save the recovered script in place";
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find(kTitled), std::string::npos);
    EXPECT_NE(saved.find("Wind rattles the shutters."), std::string::npos) << "the rest of the script is there";
    ExitThroughTheFileMenu(titled);
    ASSERT_TRUE(second.Finished(20000)) << "File > Exit did not end the program";
    EXPECT_EQ(second.ExitCode(), 0) << second.Errors();
    EXPECT_TRUE(folders.Copies().empty()) << "saved and closed: nothing is kept";
}

// One session ends without the writer closing their script (as a crash
// ends it) after the autosave saved it twice and more was typed; the next
// start's offer names the script's own file, and the script comes back
// as that file: Ctrl+S saves it in place, with nothing asked. The program's
// own start-up, real window and real keys, twice in this process.
TEST(QPRecoveryOffer, AScriptSavedTwiceComesBackAsItsOwnFile) {
    QM_NEEDS_X_SERVER();
    TempDir home;
    const ScopedEnv config("XDG_CONFIG_HOME", (home.Path() / "config").string());
    const ScopedEnv data("XDG_DATA_HOME", (home.Path() / "data").string());
    QMRegistryStore::ResetDefault();
    const fs::path file = home.Path() / "Kitchen.qmx";
    fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", file);
    const auto typeInto = [](QPChildFrame& window, const char* text) {
        return SendWhile(window, {Type(text), QStringLiteral("sleep 0.3")},
                         [&] { return window.GetDocument().IsModified(); });
    };
    {
        StartedProgram program;
        QPChildFrame* window = program.Frame().GetDocumentWindows().Open(file.string());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
        QMAutoSaveMgr& autosave = *QMApp::GetApp()->GetAutoSaveMgr();
        autosave.SetAskBeforeAutosave(false);
        ASSERT_TRUE(SendWhile(*window, {Key("ctrl+End"), Key("Return")}, [] { return true; }));
        for (const char* typed : {"FIRST SAVE. ", "SECOND SAVE. "}) {
            ASSERT_TRUE(typeInto(*window, typed));
            ASSERT_TRUE(autosave.AutoSaveAll());
            ASSERT_FALSE(window->GetDocument().IsModified());
        }
        ASSERT_TRUE(typeInto(*window, "TYPED SINCE."));
        // Kept within seconds of the pause.
        const fs::path copy = home.Path() / "data" / "Quillmate" / "Quillmate 9" / "Backup" / "Recovered - Kitchen.qmx";
        ASSERT_TRUE(WaitFor([&] { return fs::exists(copy) && ReadFile(copy).find("TYPED SINCE.") != std::string::npos; },
                            20000));
        program.KeepRecoveryCopies();
    }  // the session ends with the script open and modified, as a crash ends it
    QMRegistryStore::ResetDefault();

    std::string offer;
    DeferredKeys open(
        [&] {
            auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return false;
            offer = box->text().toStdString();
            SaveScreenshot("recovery-offer-saved-twice.png");
            return true;
        },
        {Key("Return")});
    StartedProgram program(QPCommandLineInfo(1), StartedProgram::StartupScript::kKeep);
    EXPECT_NE(offer.find("Kitchen.qmx - " + file.string()), std::string::npos) << offer;
    EXPECT_EQ(offer.find(QMRecoveryTexts::kNeverSaved), std::string::npos) << offer;
    QPChildFrame* window = program.Frame().GetDocumentWindows().Active();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetDocument().GetTitle(), "Kitchen.qmx");
    ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
    ASSERT_TRUE(window->GetDocument().IsModified());
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24));
    const auto before = fs::last_write_time(file);
    ASSERT_TRUE(SendWhile(*window, {Key("ctrl+s")}, [&] {
        return fs::last_write_time(file) != before || QApplication::activeModalWidget() != nullptr;
    }));
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr)
        << "Ctrl+S asked: " << QApplication::activeModalWidget()->metaObject()->className();
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find("SECOND SAVE. TYPED SINCE."), std::string::npos);
    EXPECT_FALSE(window->GetDocument().IsModified());
    QMRegistryStore::ResetDefault();
}

}  // namespace
