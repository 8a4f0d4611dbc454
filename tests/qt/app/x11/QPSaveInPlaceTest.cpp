// Ctrl+S saves the writer's own file in place, and File > Exit's "Save
// changes" saves it too, after every step of an hour of writing: the
// autosave answered with Save, the autosave that asks nothing, Page
// Layout, Header and Footer, typing into the Title Page window, Scene
// Numbers, Revisions and Lock Pages. Through the program's start-up, the
// real window, its real dialogs and real keys; no Save As dialog and no
// "is in use" alert may come up on the way.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QMApp.h"
#include "QMAutoSaveMgr.h"
#include "QMBackups.h"
#include "QMEvent.h"
#include "QMLockedPageMgr.h"
#include "QMSPTextData.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPAskBeforeAutosaveDialog.h"
#include "QPHeaderDlg.h"
#include "QPPageLayoutDialog.h"
#include "QPRevisionsDlg.h"
#include "QPSceneNumbersDialog.h"
#include "QPTitlePageView.h"
#include "ScriptWindowSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace qmtest;

QString Key(const char* keys) { return QStringLiteral("key ") + QString::fromUtf8(keys); }
QString Type(const char* text) { return QStringLiteral("type --delay 30 '%1'").arg(QString::fromUtf8(text)); }

// What each modal window that came up said: a message box its text, any
// other window its class. A Save As dialog or an "in use" alert is not
// what the writer asked for: it is noted and closed at once, so that the
// test fails instead of waiting on it.
class ModalLog {
public:
    ModalLog() {
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == fLast) return;
            fLast = modal;
            std::string seen;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) seen = box->text().toStdString();
            else seen = modal->metaObject()->className();
            shown.push_back(seen);
            if (qobject_cast<QFileDialog*>(modal) || seen.find("in use") != std::string::npos) {
                unwanted.push_back(seen);
                SaveScreenshot("save-in-place-unwanted.png");
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            }
        });
        fTimer.start(30);
    }
    std::vector<std::string> shown;
    std::vector<std::string> unwanted;

private:
    QTimer fTimer;
    QPointer<QWidget> fLast;
};

bool NoModal() { return QApplication::activeModalWidget() == nullptr; }

template <class Widget>
Widget* ActiveModal() {
    auto* widget = dynamic_cast<Widget*>(QApplication::activeModalWidget());
    return widget && widget->isVisible() && widget->isActiveWindow() ? widget : nullptr;
}

enum class Step { kAskedAutosave, kUnaskedAutosave, kPageLayout, kHeaderAndFooter, kTitlePage, kSceneNumbers,
                  kRevisions, kLockPages };

const char* NameOf(Step step) {
    switch (step) {
        case Step::kAskedAutosave: return "AskedAutosave";
        case Step::kUnaskedAutosave: return "UnaskedAutosave";
        case Step::kPageLayout: return "PageLayout";
        case Step::kHeaderAndFooter: return "HeaderAndFooter";
        case Step::kTitlePage: return "TitlePage";
        case Step::kSceneNumbers: return "SceneNumbers";
        case Step::kRevisions: return "Revisions";
        case Step::kLockPages: return "LockPages";
    }
    return "";
}

class QPSaveInPlaceTest : public testing::TestWithParam<Step> {
protected:
    void SetUp() override {
        QM_NEEDS_X_SERVER();
        QMRegistryStore::ResetDefault();
        data = std::make_unique<ScopedEnv>("XDG_DATA_HOME", (folder.Path() / "data").string());
        fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", file);
        fs::create_directories(QM_BUILD_DIR "/screenshots");
        program = std::make_unique<StartedProgram>();
        window = Frame().GetDocumentWindows().Open(file.string());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
    }
    void TearDown() override {
        program.reset();
        data.reset();
        QMRegistryStore::ResetDefault();
    }
    QPMainFrame& Frame() { return program->Frame(); }
    QMAutoSaveMgr& Autosave() { return *QMApp::GetApp()->GetAutoSaveMgr(); }

    // Keys into the active window, then the event loop turns until `done`.
    bool Keys(const QStringList& keys, const std::function<bool()>& done) {
        QWidget* active = QApplication::activeWindow();
        return SendWhile(active ? *active : static_cast<QWidget&>(Frame()), keys, done);
    }
    bool Holds(const char* text) { return ReadFile(file).find(text) != std::string::npos; }
    // The file's time set a day back: any write moves it on.
    void AgeTheFile() { fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24)); }
    bool Written() { return fs::last_write_time(file) > fs::file_time_type::clock::now() - std::chrono::hours(1); }

    // The dated backups of the file.
    int Backups() {
        int count = 0;
        std::error_code error;
        for (fs::directory_iterator it(QMBackups::GetBackupFolder(), error), end; !error && it != end; it.increment(error))
            count += QMBackups::IsBackupOf(it->path().filename().string(), file.filename().string()) ? 1 : 0;
        return count;
    }

    void RunStep(Step step);

    TempDir folder;
    std::unique_ptr<ScopedEnv> data;
    fs::path file = folder.Path() / "Kitchen.qmx";
    std::unique_ptr<StartedProgram> program;
    QPChildFrame* window = nullptr;
    ModalLog modals;
};

void QPSaveInPlaceTest::RunStep(Step step) {
    switch (step) {
        case Step::kAskedAutosave: {
            // The question comes only after five quiet seconds; Save.
            ASSERT_TRUE(WaitFor([] { return QMEvent::GetSecondsSinceLastEvent() > 5; }, 15000));
            DeferredKeys save([] { return ActiveModal<QWidget>() != nullptr; },
                              {QStringLiteral("sleep 0.3"), QStringLiteral("exec --sync import -window root " QM_BUILD_DIR
                                                                           "/screenshots/autosave-question.png"),
                               Key("Return")});
            AgeTheFile();
            QTimer::singleShot(0, [this] { Autosave().AutoSaveAll(); });
            ASSERT_TRUE(WaitFor([&] { return save.Finished() && NoModal() && Written(); }, 30000));
            EXPECT_TRUE(Holds("FIRST LINE")) << "the autosave saved the file";
            break;
        }
        case Step::kUnaskedAutosave:
            Autosave().SetAskBeforeAutosave(false);
            AgeTheFile();
            ASSERT_TRUE(Autosave().AutoSaveAll());
            EXPECT_TRUE(Written());
            EXPECT_TRUE(Holds("FIRST LINE")) << "the autosave saved the file";
            EXPECT_EQ(Backups(), 1) << "a save of the document makes its dated backup, as Ctrl+S does";
            break;
        case Step::kPageLayout: {
            DeferredKeys ok([] { return ActiveModal<QPPageLayoutDialog>() != nullptr; }, {Key("Return")});
            ASSERT_TRUE(Keys({Key("alt+d"), Key("p")}, [&] { return ok.Finished() && NoModal(); }));
            break;
        }
        case Step::kHeaderAndFooter:
            ASSERT_TRUE(Keys({Key("alt+d"), Key("h")}, [] {
                QPHeaderDlg* editor = QPHeaderDlg::Current();
                return editor && editor->isActiveWindow() && editor->TextWindow(0).hasFocus();
            }));
            // Return on the Options tab is OK.
            ASSERT_TRUE(Keys({Type(" KITCHEN"), QStringLiteral("sleep 0.3"), Key("alt+o"), QStringLiteral("sleep 0.3"),
                              Key("Return")},
                             [] { return QPHeaderDlg::Current() == nullptr; }));
            break;
        case Step::kTitlePage: {
            // Typed into the title page, whose window then has the keys.
            // Title Page and Typefill share the T: the first T picks Title Page.
            ASSERT_TRUE(Keys({Key("alt+d"), QStringLiteral("sleep 0.5"), Key("t"), Key("Return")}, [&] {
                QMdiSubWindow* active = Frame().GetMdiArea()->activeSubWindow();
                auto* page = active ? dynamic_cast<QPTitlePageView*>(active->widget()) : nullptr;
                return page && page->GetTextWindow().hasFocus();
            }));
            ASSERT_TRUE(Keys({Type("BY A WRITER"), QStringLiteral("sleep 0.3")}, [] { return true; }));
            break;
        }
        case Step::kSceneNumbers: {
            DeferredKeys add([] { return ActiveModal<QPSceneNumbersDialog>() != nullptr; },
                             {Key("alt+a"), QStringLiteral("sleep 0.2"), Key("Return")});
            ASSERT_TRUE(Keys({Key("alt+p"), Key("n")}, [&] { return add.Finished() && NoModal(); }));
            break;
        }
        case Step::kRevisions: {
            DeferredKeys ok([] { return ActiveModal<QPRevisionsOptionsPage>() != nullptr; }, {Key("Return")});
            ASSERT_TRUE(Keys({Key("alt+p"), Key("v")}, [&] { return ok.Finished() && NoModal(); }));
            break;
        }
        case Step::kLockPages: {
            // Locked; then whether revision mode goes on: Yes.
            DeferredKeys yes([] { return ActiveModal<QMessageBox>() != nullptr; }, {Key("Return")});
            // Production's last items: Locking Tools, then (past the
            // greyed unlocks) Lock Pages.
            ASSERT_TRUE(Keys({Key("alt+p"), QStringLiteral("sleep 0.5"), Key("Up Up Return")},
                             [&] { return yes.Finished() && NoModal(); }));
            EXPECT_TRUE(window->GetDocument().GetScriptDocument().GetSPText().GetTextData().GetLockedPageMgr().HasLockedPages());
            break;
        }
    }
}

TEST_P(QPSaveInPlaceTest, CtrlSAndExitSaveTheWritersOwnFile) {
    ASSERT_TRUE(Keys({Key("ctrl+End"), Key("Return"), Type("FIRST LINE"), QStringLiteral("sleep 0.3")},
                     [&] { return window->GetDocument().IsModified(); }));
    RunStep(GetParam());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(modals.unwanted.empty()) << modals.unwanted.front();

    // Ctrl+S, with more typed: written in place, nothing asked.
    ASSERT_TRUE(Keys({Type(" SECOND"), QStringLiteral("sleep 0.3")}, [] { return true; }));
    AgeTheFile();
    const size_t before = modals.shown.size();
    ASSERT_TRUE(Keys({Key("ctrl+s")}, [&] { return (Written() && NoModal()) || modals.shown.size() > before; }));
    ASSERT_EQ(modals.shown.size(), before) << "Ctrl+S asked: " << modals.shown.back();
    EXPECT_TRUE(Written());
    EXPECT_TRUE(Holds("SECOND"));
    EXPECT_FALSE(window->GetDocument().IsModified());

    // File > Exit after more typing: "Save changes" and Yes save in place.
    ASSERT_TRUE(Keys({Type(" LAST"), QStringLiteral("sleep 0.3")}, [] { return true; }));
    AgeTheFile();
    std::string question;
    DeferredKeys yes(
        [&] {
            auto* box = ActiveModal<QMessageBox>();
            if (box) question = box->text().toStdString();
            return box != nullptr;
        },
        {Key("Return")});
    ASSERT_TRUE(Keys({Key("alt+f"), QStringLiteral("sleep 0.3"), Key("x")},
                     [&] { return (!Frame().isVisible() && NoModal()) || !modals.unwanted.empty(); }));
    ASSERT_TRUE(modals.unwanted.empty()) << "File > Exit asked: " << modals.unwanted.front();
    EXPECT_FALSE(Frame().isVisible()) << "File > Exit did not end the program";
    EXPECT_NE(question.find("Save changes"), std::string::npos) << question;
    EXPECT_TRUE(Written());
    EXPECT_TRUE(Holds("LAST"));
}

INSTANTIATE_TEST_SUITE_P(AfterEachStep, QPSaveInPlaceTest,
                         testing::Values(Step::kAskedAutosave, Step::kUnaskedAutosave, Step::kPageLayout,
                                         Step::kHeaderAndFooter, Step::kTitlePage, Step::kSceneNumbers,
                                         Step::kRevisions, Step::kLockPages),
                         [](const testing::TestParamInfo<Step>& info) { return std::string(NameOf(info.param)); });

// The autosave falls due while the writer is in the Page Layout dialog:
// nothing comes up over it and nothing is saved under it; once the dialog
// is closed, the question comes: "Quillmate - Auto Save", Save or Don't
// Save, with its two choices, and Save saves the script in place.
TEST_F(QPSaveInPlaceTest, TheAutosaveQuestionWaitsUntilNoDialogIsUp) {
    ASSERT_TRUE(Keys({Key("ctrl+End"), Key("Return"), Type("FIRST LINE"), QStringLiteral("sleep 0.3")},
                     [&] { return window->GetDocument().IsModified(); }));
    // While the dialog runs (inside its own event loop) and the writer has
    // been quiet for five seconds, the autosave is tried; anything that
    // comes up over the dialog is noted and closed; then Escape.
    std::vector<std::string> over;
    bool tried = false, saved = true;
    QPointer<QWidget> layout;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!layout && ActiveModal<QPPageLayoutDialog>()) layout = modal;
        if (modal && layout && modal != layout) {
            over.push_back(modal->metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        if (!layout || tried || QMEvent::GetSecondsSinceLastEvent() <= 5) return;
        tried = true;
        AgeTheFile();
        saved = Autosave().AutoSaveAll();
        QTimer::singleShot(1000, [&] {
            if (layout) QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        });
    });
    watch.start(30);
    ASSERT_TRUE(Keys({Key("alt+d"), Key("p")}, [&] { return tried && NoModal(); }));
    watch.stop();
    EXPECT_FALSE(saved) << "the autosave went ahead under the dialog";
    EXPECT_TRUE(over.empty()) << over.front() << " came up over the Page Layout dialog";
    EXPECT_FALSE(Written());

    // The dialog is gone: the question comes, Save saves.
    std::string caption, message;
    DeferredKeys save(
        [&] {
            auto* question = ActiveModal<QPAskBeforeAutosaveDialog>();
            if (!question) return false;
            caption = question->windowTitle().toStdString();
            for (QLabel* label : question->findChildren<QLabel*>()) message += label->text().toStdString();
            SaveScreenshot("autosave-question-after-dialog.png");
            return true;
        },
        {Key("Return")});
    ASSERT_TRUE(WaitFor([] { return QMEvent::GetSecondsSinceLastEvent() > 5; }, 15000));
    AgeTheFile();
    QTimer::singleShot(0, [&] { saved = Autosave().AutoSaveAll(); });
    ASSERT_TRUE(WaitFor([&] { return save.Finished() && NoModal() && Written(); }, 30000));
    EXPECT_TRUE(saved);
    EXPECT_EQ(caption, "Quillmate - Auto Save");
    EXPECT_NE(message.find("\"Kitchen.qmx\""), std::string::npos) << message;
    EXPECT_TRUE(Holds("FIRST LINE"));
    EXPECT_TRUE(Autosave().IsEnabled());
    EXPECT_TRUE(Autosave().GetAskBeforeAutosave());
}

}  // namespace
