// The Help menu in the started program: the web links reach the desktop's
// browser (a stand-in noting the addresses), F1 opens the online manual,
// About shows the program's picture with its version, Customer Support
// its version, support link and system details; and the update check
// asks a real web server on this computer, over the program's own web
// requests, and changes nothing when the server fails it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "QMAlert.h"
#include "QMAppPrefs.h"
#include "QMDirectoryFactory.h"
#include "QMLog.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMVersionCheck.h"
#include "QPAboutDlg.h"
#include "QPQuillmateDirectoryFactory.h"
#include "QPStaticLink.h"
#include "QPSupportDlg.h"
#include "QMTestSupport.h"
#include "QPUrlRecorder.h"
#include "ScriptWindowSupport.h"

namespace {

using qmtest::LocalHttpServer;
using qmtest::WaitFor;

template <class Widget>
Widget* ShownModal() {
    auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget());
    return widget && widget->isVisible() ? widget : nullptr;
}

template <class Widget>
Widget* ShownModalOf() {
    auto* widget = dynamic_cast<Widget*>(QApplication::activeModalWidget());
    return widget && widget->isVisible() ? widget : nullptr;
}

// Runs `inspect` once on the modal window of that kind as soon as it is
// shown and active, from within its own event loop; `inspect` closes it.
template <class Widget>
class WhenShown {
public:
    explicit WhenShown(std::function<void(Widget&)> inspect) {
        QObject::connect(&fTimer, &QTimer::timeout, [this, inspect = std::move(inspect)] {
            Widget* shown = ShownModalOf<Widget>();
            if (fDone || !shown || !shown->isActiveWindow()) return;
            fDone = true;
            fTimer.stop();
            inspect(*shown);
        });
        fTimer.start(50);
    }
    bool Done() const { return fDone; }

private:
    QTimer fTimer;
    bool fDone = false;
};

class QPHelpMenuWindowTest : public qmtest::ProgramWithAlertsTest {
protected:
    // Keys into the main window: the Help menu, then `item` once the menu
    // shows; then the event loop turns until `done`.
    bool ChooseFromHelp(const char* item, const std::function<bool()>& done) {
        QWidget& frame = Frame();
        if (!qmtest::SendWhile(frame, {QStringLiteral("key alt+h")}, [] { return QApplication::activePopupWidget(); }))
            return false;
        return qmtest::SendWhile(frame, {QStringLiteral("key %1").arg(item)}, done);
    }
    QPUrlRecorder browser{{QStringLiteral("http"), QStringLiteral("https")}};
};

TEST_F(QPHelpMenuWindowTest, WebLinksAndF1OpenTheirPagesInTheBrowser) {
    QMPreference().SetString(QMPrefKeys::kWebSite, "http://site.example");
    ASSERT_TRUE(ChooseFromHelp("w", [&] { return browser.opened.size() == 1; })) << "the home page link";
    ASSERT_TRUE(ChooseFromHelp("s", [&] { return browser.opened.size() == 2; })) << "Submit Feedback";
    ASSERT_TRUE(ChooseFromHelp("u", [&] { return browser.opened.size() == 3; })) << "Check for Updates";
    // F1 help is on by default: the online manual.
    ASSERT_TRUE(qmtest::SendWhile(Frame(), {QStringLiteral("key F1")}, [&] { return browser.opened.size() == 4; }));
    EXPECT_EQ(browser.opened, (QStringList{QStringLiteral("http://site.example/"),
                                           QStringLiteral("http://site.example/company/feedback.php?id=feedback"),
                                           QStringLiteral("http://site.example/support/checkupdate.php4?product=qm&version=9.0.2"),
                                           QStringLiteral("https://manual.quillmate.com/")}));
}

// The program's folders with a "Tutorial" folder of the test's own, while
// it lives.
class TutorialFolder : public QPQuillmateDirectoryFactory {
public:
    explicit TutorialFolder(std::string folder) : fFolder(std::move(folder)), fPrevious(Instance()) {
        SetInstance(this);
    }
    ~TutorialFolder() override { SetInstance(fPrevious); }
    SpecImp NewTutorialDirectorySpec() const override { return NewDirectorySpec(fFolder); }

private:
    std::string fFolder;
    QMDirectoryFactory* fPrevious;
};

// Help > Tutorial Files > Script opens the tutorial script of the
// "Tutorial" folder as a new document; Outline, not installed, opens
// nothing and says so.
TEST_F(QPHelpMenuWindowTest, TutorialFilesOpenTheInstalledTutorialAsANewDocument) {
    qmtest::TempDir folder;
    std::filesystem::copy_file(std::string(QM_SOURCE_DATA_DIR) + "/Templates/Scripts/Stage Play.qmxt",
                               folder.Path() / "Harrowmere - Script.qmxt");
    const TutorialFolder tutorials(folder.Folder());
    const int before = Frames();
    const auto tutorial = [&](const char* item, const std::function<bool()>& done) {
        return ChooseFromHelp("i", [] {
                   return QApplication::activePopupWidget() &&
                          QApplication::activePopupWidget()->actions().size() == 3;
               }) &&
               qmtest::SendWhile(Frame(), {QStringLiteral("key %1").arg(item)}, done);
    };
    ASSERT_TRUE(tutorial("s", [&] { return Frames() == before + 1; }));
    ASSERT_TRUE(tutorial("o", [] { return !QApplication::activePopupWidget(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Frames(), before + 1);
    EXPECT_EQ(alerts->alerts, std::vector<std::string>{"The tutorial \"Harrowmere - Outline.qmxt\" is not installed."});
}

TEST_F(QPHelpMenuWindowTest, AboutShowsThePictureWithTheVersion) {
    QImage shown;
    QSize size;
    WhenShown<QPAboutDlg> about([&](QPAboutDlg& box) {
        qmtest::SaveScreenshot("about.png");
        size = box.size();
        shown = box.grab().toImage();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    ASSERT_TRUE(ChooseFromHelp("a", [&] { return about.Done() && !ShownModalOf<QPAboutDlg>(); }));
    EXPECT_EQ(size, QSize(521, 431));
    // What shows is the picture, version and all.
    const QImage picture = QPAboutDlg(nullptr).Picture();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), picture);
    // The version is written on the window's background colour below "VERSION:".
    const QRgb background = QPalette().color(QPalette::Window).rgb();
    int ink = 0;
    for (int x = 324; x < 420; ++x)
        for (int y = 185; y < 195; ++y) ink += picture.pixel(x, y) != background;
    EXPECT_GT(ink, 50);
}

TEST_F(QPHelpMenuWindowTest, CustomerSupportShowsTheVersionTheSupportLinkAndSystemDetails) {
    QMPreference().SetString(QMPrefKeys::kWebSite, "http://site.example");
    QString version;
    int detailsShown = 0;
    bool stayedOpen = false;
    WhenShown<QPSupportDlg> support([&](QPSupportDlg& dialog) {
        qmtest::SaveScreenshot("customer-support.png");
        version = dialog.GetVersion().text();
        QTest::mouseClick(&dialog.GetLink(), Qt::LeftButton);
        QPushButton* details = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&System Info...")) details = button;
        ASSERT_NE(details, nullptr);
        for (int press = 0; press < 2; ++press) {
            WhenShown<QMessageBox> box([&](QMessageBox& shown) {
                detailsShown += shown.text().contains(QStringLiteral("Quillmate 9.0.2 Build 163"));
                shown.accept();
            });
            QTest::mouseClick(details, Qt::LeftButton);
            WaitFor([&] { return box.Done(); });
        }
        stayedOpen = dialog.isVisible();
        dialog.accept();
    });
    ASSERT_TRUE(ChooseFromHelp("c", [&] { return support.Done() && !ShownModalOf<QPSupportDlg>(); }));
    EXPECT_EQ(version, QStringLiteral("9.0.2 Build 163"));
    EXPECT_EQ(browser.opened, QStringList{QStringLiteral("http://site.example/support/")});
    EXPECT_EQ(detailsShown, 2);
    EXPECT_TRUE(stayedOpen);
}

// A computer with no web browser: each web link says in the window that
// no browser is there to show its page, and a tutorial that is not
// installed says which file is missing and where it belongs. The real
// message boxes, looked at on the screen. Screenshots:
// build/screenshots/missing-*.png.
class QPNothingToOpenWithTest : public qmtest::ProgramWithAlertsTest {
protected:
    void SetUp() override {
        // No browser for the desktop to find: on the path only the tools
        // the test drives the window with, none named in the environment.
        for (const char* tool : {"sh", "xdotool", "import", "sleep"}) {
            const QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
            if (!found.isEmpty())
                std::filesystem::create_symlink(found.toStdString(), tools.Path() / tool);
        }
        path = std::make_unique<qmtest::ScopedEnv>("PATH", tools.Path().string());
        browser = std::make_unique<qmtest::ScopedEnv>("BROWSER", std::nullopt);
        defaultBrowser = std::make_unique<qmtest::ScopedEnv>("DEFAULT_BROWSER", std::nullopt);
        ProgramWithAlertsTest::SetUp();
        GiveBackDialogs();
    }
    void TearDown() override {
        ProgramWithAlertsTest::TearDown();
        defaultBrowser.reset();
        browser.reset();
        path.reset();
    }
    // The keys into the main window, then the box they bring up: its text
    // once it shows (after its screenshot); empty when none shows.
    QString BoxAfter(const QStringList& keys, const char* screenshot) {
        QString text;
        WhenShown<QMessageBox> box([&](QMessageBox& shown) {
            qmtest::SaveScreenshot(screenshot);
            text = shown.text();
            shown.accept();
        });
        qmtest::SendWhile(Frame(), keys, [&] { return box.Done() && !ShownModalOf<QMessageBox>(); }, 15000);
        return text;
    }
    qmtest::TempDir tools;
    std::unique_ptr<qmtest::ScopedEnv> path, browser, defaultBrowser;
};

TEST_F(QPNothingToOpenWithTest, EachWebLinkAndAMissingTutorialSayWhatIsMissing) {
    QMPreference().SetString(QMPrefKeys::kWebSite, "http://site.example");
    const QString noBrowser = QStringLiteral("No web browser is set up on this computer to show it.");
    const QStringList menu{QStringLiteral("key alt+h"), QStringLiteral("sleep 0.5")};
    const struct {
        const char* keys;
        const char* address;
        const char* screenshot;
    } links[] = {
        {"h", "https://manual.quillmate.com/", "missing-browser-help.png"},
        {"w", "http://site.example/", "missing-browser-web-site.png"},
        {"u", "http://site.example/support/checkupdate.php4?product=qm&version=9.0.2", "missing-browser-updates.png"},
        {"s", "http://site.example/company/feedback.php?id=feedback", "missing-browser-feedback.png"},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.keys);
        const QString text = BoxAfter(menu + QStringList{QStringLiteral("key %1").arg(QLatin1String(link.keys))}, link.screenshot);
        EXPECT_EQ(text, QStringLiteral("\"%1\" was not opened.\n%2").arg(QLatin1String(link.address), noBrowser));
    }

    // Tutorial Files > Outline, not installed.
    qmtest::TempDir tutorials;
    const TutorialFolder folder(tutorials.Folder());
    const QString text = BoxAfter(menu + QStringList{QStringLiteral("key i"), QStringLiteral("sleep 0.5"), QStringLiteral("key o")},
                                  "missing-tutorial.png");
    EXPECT_EQ(text, QStringLiteral("The tutorial \"Harrowmere - Outline.qmxt\" is not installed.\nIt belongs in the folder \"%1\".")
                        .arg(QString::fromStdString(tutorials.Folder())));
    EXPECT_EQ(Frames(), 0);

    // File > Register Script with a script open.
    QPChildFrame* script = Windows().NewScript();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(WaitFor([&] { return script->GetTextWindow().isVisible(); }));
    const QString registration = BoxAfter(
        {QStringLiteral("key alt+f"), QStringLiteral("sleep 0.5"), QStringLiteral("key g")}, "missing-browser-register.png");
    EXPECT_EQ(registration, QStringLiteral("\"https://www.quillmate.example/register\" was not opened.\n%1").arg(noBrowser));
}

// The update check over the program's web requests, against a server on
// this computer.
class QPUpdateCheckWindowTest : public QPHelpMenuWindowTest {
protected:
    void SetUp() override {
        QPHelpMenuWindowTest::SetUp();
        if (IsSkipped()) return;
        QMAppPrefs::Instance().SetCheckForUpdates(true);
        oldSink = QMLog::SetSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        QMLog::SetSink(oldSink);
        QPHelpMenuWindowTest::TearDown();
    }
    // The check as the program makes it at launch, asking `server`; waits
    // for its end.
    void CheckAgainst(const QString& server) {
        QMPreference().SetString(QMPrefKeys::kUpdateServer, server.toStdString());
        QMVersionCheck check;
        ASSERT_TRUE(check.CheckForUpdate(GetCurrentVersion()));
        ASSERT_TRUE(WaitFor([&] { return !check.IsWaiting(); }, 30000));
    }
    std::string LastCheck() {
        std::string text;
        QMPreference().GetString(QMPrefKeys::kLastUpdateCheck, text);
        return text;
    }
    std::vector<std::string> logged;
    QMLog::Sink oldSink;
};

TEST_F(QPUpdateCheckWindowTest, ANewerVersionIsOfferedAndYesOpensTheDownloadPage) {
    LocalHttpServer server(LocalHttpServer::Manner::kAnswer, "9.1.0\r\n");
    alerts->answer = kQMAlertYes;
    CheckAgainst(server.Address());
    EXPECT_EQ(server.Requests(), QStringList{QStringLiteral("POST /support/newest-version-available HTTP/1.1")});
    EXPECT_EQ(alerts->alerts, std::vector<std::string>{QMVersionCheck::kQuestion});
    EXPECT_EQ(browser.opened, QStringList{server.Address() + QStringLiteral("/support/software/quillmate-9.php")});
    EXPECT_FALSE(LastCheck().empty());
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(QPUpdateCheckWindowTest, AServerThatFailsTheCheckChangesNothingAndTheReasonIsLogged) {
    const struct {
        LocalHttpServer::Manner manner;
        QByteArray body;
        const char* reason;
    } cases[] = {
        {LocalHttpServer::Manner::kAnswer, "<html><body>Welcome!</body></html>", "not a version"},
        {LocalHttpServer::Manner::kAnswer, QByteArray(100000, '9'), "more than 4096 bytes"},
        {LocalHttpServer::Manner::kHangUp, {}, "could not be asked"},
        {LocalHttpServer::Manner::kSilent, {}, "did not answer within 8 seconds"},
    };
    for (const auto& each : cases) {
        logged.clear();
        LocalHttpServer server(each.manner, each.body);
        CheckAgainst(server.Address());
        ASSERT_EQ(logged.size(), 1u) << each.reason;
        EXPECT_NE(logged.front().find(each.reason), std::string::npos) << logged.front();
    }
    // No server at all on the port.
    QString gone;
    {
        LocalHttpServer server;
        gone = server.Address();
    }
    logged.clear();
    CheckAgainst(gone);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged.front().find("could not be asked"), std::string::npos) << logged.front();

    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_EQ(LastCheck(), "");
    // The program goes on as before: a new script opens and takes keys.
    ASSERT_NE(NewScriptInFocus(), nullptr);
}

}  // namespace
