#pragma once

// What the script-window tests share: the program after its real start-up
// (before its event loop), alerts answered with a chosen button and noted,
// a save dialog that answers one file (and one that picks a format too),
// the keys that pick a file type and type a name into Qt's file dialog,
// another program's output, and reading a script's paragraphs and elements
// back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QStringList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QMCoreStartupBindings.h"
#include "QMDialogFactory.h"
#include "QMDocument.h"
#include "QMElement.h"
#include "QMFileSpec.h"
#include "QMNestedRangeSpec.h"
#include "QMPreference.h"
#include "QMRecoveryCopies.h"
#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSaveAsDialog.h"
#include "QMStartup.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPCommandLineInfo.h"
#include "QPAppX11Support.h"
#include "QPMainFrame.h"
#include "QPOpenFileAsDlg.h"
#include "QPPlatformBindings.h"
#include "QMPreference.h"
#include "QPQuillmateApp.h"
#include "QPDocumentWindows.h"
#include "QPSPDocument.h"
#include "QPSPDisplay.h"
#include "QPChildFrame.h"
#include "QPSplitterWnd.h"
#include "QPTxWindow.h"

namespace qmtest {

// Whether the window's script pane shows, wider than a column of text and
// with the keyboard focus.
inline bool ScriptPaneInFocus(QPChildFrame& window) {
    QPSPDisplay* display = window.GetPanes().ScriptDisplay();
    return display && display->isVisible() && display->width() > 300 && display->hasFocus();
}

class StartedProgram {
public:
    enum class StartupScript { kClose, kKeep };
    explicit StartedProgram(const QPCommandLineInfo& commandLine = QPCommandLineInfo(1),
                            StartupScript startupScript = StartupScript::kClose)
        : fStartup(Bindings()) {
        QPQuillmateApp* app = QPQuillmateApp::Get();
        EXPECT_NE(app, nullptr);
        // The navigator palette, shown at a first start, stays out of the
        // way of tests that do not ask for it.
        bool navigator = false;
        QMPreference preferences;
        preferences.GetBool("Navigator Visible", navigator);
        if (!navigator) preferences.SetBool("Navigator Visible", false);
        EXPECT_TRUE(app && app->InitInstance(commandLine, nullptr));
        if (app && app->GetMainFrame() && startupScript == StartupScript::kClose) CloseStartupScript(*app->GetMainFrame());
    }
    // A test's program ends without the writer closing its windows, as a
    // crash ends it: the recovery copies of its modified scripts would be
    // offered (in a dialog of its own) at the next start in the same
    // test. They go with the program, unless the test keeps them to see
    // what the next start offers.
    ~StartedProgram() {
        QMRecoveryCopies* copies = fKeepRecoveryCopies ? nullptr : QMRecoveryCopies::Running();
        if (copies)
            for (QMDocument* document : QMDocument::GetOpenDocuments()) copies->Forget(*document);
    }
    void KeepRecoveryCopies() { fKeepRecoveryCopies = true; }
    QPMainFrame& Frame() { return *QPQuillmateApp::Get()->GetMainFrame(); }
    // A copy of the shipped sample script, made in the folder and opened in
    // a window of its own; null when it does not open.
    QPChildFrame* OpenSampleCopy(const std::filesystem::path& folder) {
        const auto copy = folder / "sample.qmx";
        std::filesystem::copy_file(std::filesystem::path(QM_SOURCE_DATA_DIR) / "sample.qmx", copy);
        if (!Frame().GetDocumentWindows().OpenFile(copy.string())) return nullptr;
        return Frame().GetDocumentWindows().Active();
    }

    // A start with nothing to reopen shows a new script; the tests begin
    // with no document instead.
    static void CloseStartupScript(QPMainFrame& frame) {
        for (QPChildFrame* window : frame.GetDocumentWindows().Windows())
            if (!window->GetDocument().HasFile()) window->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    static QMStartupBindings Bindings() {
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        QPBindApplication(bindings);
        return bindings;
    }
    QMStartup fStartup;
    bool fKeepRecoveryCopies = false;
};

// Takes Script in the Open File As dialog once it shows.
class AnswerScript {
public:
    AnswerScript() {
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            auto* dialog = dynamic_cast<QPOpenFileAsDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            fAsked = true;
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        fTimer.start(20);
    }
    bool Asked() const { return fAsked; }

private:
    QTimer fTimer;
    bool fAsked = false;
};

class AnsweringAlerts : public QMNullDialogFactory {
public:
    int RunAlert(const std::string& message, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        alerts.push_back(message);
        return answer;
    }
    std::vector<std::string> alerts;
    int answer = 0;
};

// A test on the started program with a copy of the shipped sample script
// open in a window of its own.
class SampleScriptWindowTest : public testing::Test {
protected:
    void SetUp() override {
        QM_NEEDS_X_SERVER();
        QMRegistryStore::ResetDefault();
        program = std::make_unique<StartedProgram>();
        window = program->OpenSampleCopy(folder.Path());
        ASSERT_NE(window, nullptr);
        document = &window->GetDocument().GetScriptDocument();
    }
    void TearDown() override {
        program.reset();
        QMRegistryStore::ResetDefault();
    }

    TempDir folder;
    std::unique_ptr<StartedProgram> program;
    QPChildFrame* window = nullptr;
    QMSPDocument* document = nullptr;
};

// A test on the started program whose alerts are answered and noted; the
// program's own dialog factory comes back before the program ends, so that
// the program deletes it and the test its stand-in.
class ProgramWithAlertsTest : public testing::Test {
protected:
    void SetUp() override {
        QM_NEEDS_X_SERVER();
        QMRegistryStore::ResetDefault();
        program = std::make_unique<StartedProgram>();
        programDialogs = QMDialogFactory::Instance();
        QMDialogFactory::SetInstance(alerts = new AnsweringAlerts);
    }
    void TearDown() override {
        GiveBackDialogs();
        program.reset();
        QMRegistryStore::ResetDefault();
    }
    void GiveBackDialogs() {
        if (!alerts) return;
        QMDialogFactory::SetInstance(programDialogs);
        delete alerts;
        alerts = nullptr;
    }
    QPMainFrame& Frame() { return program->Frame(); }
    QPDocumentWindows& Windows() { return program->Frame().GetDocumentWindows(); }
    // The document windows shown in the main window.
    int Frames() {
        int shown = 0;
        for (QMdiSubWindow* frame : program->Frame().GetMdiArea()->subWindowList()) shown += !frame->isHidden();
        return shown;
    }
    // A new script's window once its script pane shows, wider than a
    // column of text and with the keyboard focus; null if it never does.
    QPChildFrame* NewScriptInFocus() {
        QPChildFrame* window = Frame().GetDocumentWindows().NewScript();
        const bool ready = window && WaitFor([&] { return ScriptPaneInFocus(*window); });
        return ready ? window : nullptr;
    }

    std::unique_ptr<StartedProgram> program;
    AnsweringAlerts* alerts = nullptr;
    QMDialogFactory* programDialogs = nullptr;
};

class FixedSaveAs : public QMSaveAsDialogFactory {
public:
    explicit FixedSaveAs(std::string path) : fPath(std::move(path)) {}
    std::optional<QMSaveAsChoice> RunSaveAsDialog(QMDocument&, const std::vector<std::string>&,
                                                  const std::vector<std::string>&, const std::string&,
                                                  const std::string&) override {
        return QMSaveAsChoice{0, QMFileSpec::QMFileSpecFromPath(fPath)};
    }

private:
    std::string fPath;
};

// The save dialog answered with a file and the format of a description;
// cancelled when no format has that description.
class ChosenFormat : public QMSaveAsDialogFactory {
public:
    ChosenFormat(std::string path, std::string description)
        : fPath(std::move(path)), fDescription(std::move(description)) {}
    std::optional<QMSaveAsChoice> RunSaveAsDialog(QMDocument&, const std::vector<std::string>& descriptions,
                                                  const std::vector<std::string>&, const std::string&,
                                                  const std::string&) override {
        const auto found = std::find(descriptions.begin(), descriptions.end(), fDescription);
        if (found == descriptions.end()) return std::nullopt;
        return QMSaveAsChoice{size_t(found - descriptions.begin()), QMFileSpec::QMFileSpecFromPath(fPath)};
    }

private:
    std::string fPath;
    std::string fDescription;
};

// The modal dialog of type Widget once it is shown; null before.
template <class Widget>
Widget* ShownModal() {
    auto* widget = dynamic_cast<Widget*>(QApplication::activeModalWidget());
    return widget && widget->isVisible() ? widget : nullptr;
}

// Runs `act` once on the modal dialog of type Dialog as soon as it is
// shown and `also` holds, as checked every 50 ms from the event loop (so
// also inside the loop of a dialog that opened it).
template <class Dialog>
class OnShownModal {
public:
    explicit OnShownModal(std::function<void(Dialog&)> act, std::function<bool()> also = [] { return true; }) {
        QObject::connect(&fTimer, &QTimer::timeout, [this, act = std::move(act), also = std::move(also)] {
            Dialog* dialog = ShownModal<Dialog>();
            if (fDone || dialog == nullptr || !also()) return;
            fDone = true;
            act(*dialog);
        });
        fTimer.start(50);
    }
    OnShownModal(const OnShownModal&) = delete;
    OnShownModal& operator=(const OnShownModal&) = delete;
    bool Done() const { return fDone; }

private:
    QTimer fTimer;
    bool fDone = false;
};

// xdotool started in the background once `ready` holds, as checked every
// 50 ms from the event loop, so also while a dialog's own loop runs (a
// key that opens a modal dialog does not come back until it closes). The
// commands are made when it starts, so they may name what is shown then.
// A modal dialog shown then is given the keyboard first: a dialog that has
// just appeared may not have it yet, and keys sent then are lost.
class DeferredKeys {
public:
    DeferredKeys(std::function<bool()> ready, std::function<QStringList()> runs) {
        QObject::connect(&fTimer, &QTimer::timeout, [this, ready = std::move(ready), runs = std::move(runs)] {
            if (fStarted || !ready()) return;
            fStarted = true;
            QStringList commands;
            if (QWidget* modal = QApplication::activeModalWidget())
                commands << QStringLiteral("xdotool windowfocus --sync %1").arg(modal->winId());
            for (const QString& run : runs()) commands << QStringLiteral("xdotool ") + run;
            fProcess.start(QStringLiteral("sh"), {QStringLiteral("-c"), commands.join(QStringLiteral(" && "))});
        });
        fTimer.start(50);
    }
    DeferredKeys(std::function<bool()> ready, QStringList runs)
        : DeferredKeys(std::move(ready), [runs = std::move(runs)] { return runs; }) {}
    ~DeferredKeys() {
        fTimer.stop();
        if (fProcess.state() != QProcess::NotRunning) fProcess.kill();
        fProcess.waitForFinished(2000);
    }
    DeferredKeys(const DeferredKeys&) = delete;
    DeferredKeys& operator=(const DeferredKeys&) = delete;

    bool Started() const { return fStarted; }
    bool Finished() const { return fStarted && fProcess.state() == QProcess::NotRunning; }

private:
    QTimer fTimer;
    QProcess fProcess;
    bool fStarted = false;
};

// xdotool runs, one after the other, on the top-level window of `window`,
// while the event loop turns (a dialog they open runs its own loop
// meanwhile); then the loop turns until `done`. Texts hold no single quotes.
// Past the wait, a modal dialog still open is cancelled: its loop would
// otherwise keep the wait from ever returning, and a lost key would hang
// the test instead of failing it.
inline bool SendWhile(QWidget& window, const QStringList& runs, const std::function<bool()>& done,
                      int ms = 30000) {
    QStringList commands{QStringLiteral("xdotool windowfocus --sync %1").arg(window.window()->winId())};
    for (const QString& run : runs) commands << QStringLiteral("xdotool ") + run;
    QProcess xdotool;
    xdotool.start(QStringLiteral("sh"), {QStringLiteral("-c"), commands.join(QStringLiteral(" && "))});
    QElapsedTimer clock;
    clock.start();
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (clock.elapsed() <= ms) return;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || !top->isModal()) continue;
            ADD_FAILURE() << "a modal window was left open: " << top->windowTitle().toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
            else top->close();
        }
    });
    watchdog.start(250);
    const bool finished = WaitFor([&] { return xdotool.state() == QProcess::NotRunning && done(); }, ms);
    watchdog.stop();
    if (xdotool.state() != QProcess::NotRunning) xdotool.kill();
    xdotool.waitForFinished(2000);
    return finished;
}

// xdotool runs that open the file dialog's list of types with the mouse
// and go `downs` types down from the one chosen, Return taking it.
inline QStringList FileTypeKeys(QFileDialog& dialog, int downs) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    const QPoint combo = types->mapToGlobal(types->rect().center());
    QStringList keys(downs, QStringLiteral("Down"));
    keys << QStringLiteral("Return");
    return QStringList{QStringLiteral("mousemove %1 %2").arg(combo.x()).arg(combo.y()), QStringLiteral("click 1"),
                       QStringLiteral("sleep 0.5"), QStringLiteral("key ") + keys.join(QLatin1Char(' '))};
}

// xdotool runs that click into the file dialog's name field, type `path`
// over what it holds and press Return. The field's completion list is
// taken off first: shown (it lists the folder's files as they load, so
// whenever it likes), it takes the Return for itself. `path` holds no
// single quotes.
inline QStringList FileNameKeys(QFileDialog& dialog, const QString& path) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    field->setCompleter(nullptr);
    const QPoint at = field->mapToGlobal(field->rect().center());
    return QStringList{QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1"),
                       QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 15 '%1'").arg(path),
                       QStringLiteral("key Return")};
}

// What another program writes on its standard output, waiting at most
// `ms` for it to end; `status` (when given) gets its exit code, or -1 when
// it did not end normally (it is missing, crashed or took too long).
inline std::string OutputOf(const QString& program, const QStringList& arguments, int* status = nullptr,
                            int ms = 30000) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(ms);
    if (status) *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput().toStdString();
}

// The whole screen into build/screenshots, for a person to look at.
inline void SaveScreenshot(const char* name) {
    const std::filesystem::path folder = std::filesystem::path(QM_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 QString::fromStdString((folder / name).string())});
}

// Keys typed into the script's text window.
inline void TypeInto(QPChildFrame& window, const char* text) {
    window.GetTextWindow().setFocus();
    QTest::keyClicks(&window.GetTextWindow(), text);
}

inline std::vector<std::string> ParagraphsOf(QMSPDocument& script) {
    QMTxText& text = *script.GetText();
    const std::string chars =
        text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    std::vector<std::string> paragraphs(1);
    for (const char c : chars) {
        if (c == '\r') paragraphs.emplace_back();
        else paragraphs.back().push_back(c);
    }
    return paragraphs;
}

inline std::vector<std::string> ElementsOf(QMSPDocument& script) {
    std::vector<std::string> names;
    QMSPText& text = script.GetSPText();
    for (int32_t at = 0; at <= text.GetTextLength();) {
        const QMGenericRange<int> paragraph =
            script.GetText()->ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(at), 1));
        const QMElement* element = text.GetElementAt(paragraph.GetStart());
        names.push_back(element ? element->GetName() : "<none>");
        at = std::max(paragraph.GetEnd(), at) + 1;
    }
    return names;
}

inline int DarkPixels(QWidget& widget) {
    const QImage shown = widget.grab().toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) dark += shown.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    return dark;
}

}  // namespace qmtest
