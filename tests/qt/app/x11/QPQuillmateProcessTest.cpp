// The real program under a virtual X server: it opens its window, closes
// through File > Exit typed on the keyboard with exit code 0 and keeps the
// window's placement; a second start hands its file to the running copy
// over the user's private socket and ends without a window, and the
// running copy opens it; started with the sample script, the window shows
// its first page in page view under the file's name.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <string>

#include "QMAppProfile.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"

namespace {

using qmtest::ExitThroughTheFileMenu;
using qmtest::Program;

QString WaitForMainWindow() {
    QStringList windows;
    qmtest::WaitFor([&windows] {
        windows = qmtest::VisibleMainWindows();
        QThread::msleep(100);
        return !windows.isEmpty();
    }, qmtest::kProgramStartMs);
    return windows.isEmpty() ? QString() : windows.front();
}

std::string StoredWindowPos() {
    QMRegistryStore store(QMRegistryStore::DefaultFilePath());
    const auto value = store.GetValue("SOFTWARE\\Quillmate\\Quillmate\\9.0\\Settings", "WindowPos");
    return value ? value->bytes : std::string();
}

std::string SocketPath() { return qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString() + "/quillmate-9.socket"; }

TEST(QPQuillmateProcess, OpensItsWindowAndEndsWithCodeZeroThroughFileExit) {
    QM_NEEDS_X_SERVER();
    // A first run: no placement stored.
    QMRegistryStore::ResetDefault();
    ASSERT_TRUE(QMAppProfile::WriteString("Settings", "WindowPos", ""));
    Program program;
    const QString window = WaitForMainWindow();
    ASSERT_FALSE(window.isEmpty()) << program.Diagnosis();
    ExitThroughTheFileMenu(window);
    ASSERT_TRUE(program.Finished(20000)) << "File > Exit did not end the program";
    EXPECT_EQ(program.ExitCode(), 0) << program.Errors();
    // The first run opened maximised on the 1280 x 1024 screen, and the
    // stored placement says so.
    EXPECT_EQ(StoredWindowPos(), "2,3,0,0,-1,-1,0,0,1280,1024");
    EXPECT_FALSE(std::filesystem::exists(SocketPath())) << "the socket is removed on the way out";
}

TEST(QPQuillmateProcess, ASecondStartHandsItsFileToTheRunningCopyAndEnds) {
    QM_NEEDS_X_SERVER();
    Program first;
    const QString window = WaitForMainWindow();
    ASSERT_FALSE(window.isEmpty()) << first.Diagnosis();

    // The socket is this user's alone.
    struct stat info {};
    ASSERT_EQ(lstat(SocketPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);

    qmtest::TempDir folder;
    const std::string file = (folder.Path() / "Act One.qmx").string();
    std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", file);
    Program second({QString::fromStdString(file)});
    ASSERT_TRUE(second.Finished(20000)) << "the second start still runs";
    EXPECT_EQ(second.ExitCode(), 0) << second.Errors();
    // The running copy opened the file in a window of its own.
    EXPECT_TRUE(qmtest::WaitFor([&] { return !qmtest::MainWindowTitled("Quillmate - [Act One.qmx]").isEmpty(); }, 10000))
        << first.Errors();
    EXPECT_EQ(qmtest::VisibleMainWindows().size(), 1);

    ExitThroughTheFileMenu(window);
    ASSERT_TRUE(first.Finished(20000));
    EXPECT_EQ(first.ExitCode(), 0) << first.Errors();
}

// A named pipe handed over by a later start was opened and waited on for
// ever: the running copy refuses it at once in an alert that says what it
// is, and takes the next file handed to it.
TEST(QPQuillmateProcess, APipeHandedOverIsRefusedAndTheRunningCopyTakesTheNextFile) {
    QM_NEEDS_X_SERVER();
    Program first;
    const QString window = WaitForMainWindow();
    ASSERT_FALSE(window.isEmpty()) << first.Diagnosis();
    qmtest::TempDir folder;
    const std::string pipe = (folder.Path() / "Pipe.qmx").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Program second({QString::fromStdString(pipe)});
    ASSERT_TRUE(second.Finished(20000)) << "the second start still runs";

    QString alert;
    ASSERT_TRUE(qmtest::WaitFor([&] {
        for (const QString& shown : qmtest::VisibleMainWindows())
            if (shown != window) alert = shown;
        QThread::msleep(100);
        return !alert.isEmpty();
    }, 20000)) << "no alert about the pipe";
    std::filesystem::create_directories(QM_BUILD_DIR "/screenshots");
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), alert,
                                                 QStringLiteral(QM_BUILD_DIR "/screenshots/pipe-refused.png")});
    qmtest::Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), alert, QStringLiteral("key"),
                     QStringLiteral("Return")});

    const std::string file = (folder.Path() / "Act One.qmx").string();
    std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", file);
    Program third({QString::fromStdString(file)});
    ASSERT_TRUE(third.Finished(20000));
    EXPECT_TRUE(qmtest::WaitFor([&] { return !qmtest::MainWindowTitled("Quillmate - [Act One.qmx]").isEmpty(); }, 10000))
        << first.Errors();
    ExitThroughTheFileMenu(window);
    ASSERT_TRUE(first.Finished(20000));
    EXPECT_EQ(first.ExitCode(), 0) << first.Errors();
}

TEST(QPQuillmateProcess, ASocketLeftByACopyThatDiedDoesNotStopTheNextStart) {
    QM_NEEDS_X_SERVER();
    // A socket file that nobody listens on any more.
    {
        Program killed;
        ASSERT_FALSE(WaitForMainWindow().isEmpty());
    }  // killed, its socket left behind
    ASSERT_TRUE(std::filesystem::exists(SocketPath()));
    Program next;
    const QString window = WaitForMainWindow();
    ASSERT_FALSE(window.isEmpty()) << next.Diagnosis();
    ExitThroughTheFileMenu(window);
    ASSERT_TRUE(next.Finished(20000));
    EXPECT_EQ(next.ExitCode(), 0) << next.Errors();
}

TEST(QPQuillmateProcess, TheSampleScriptOpensOnItsFirstPageInPageViewUnderItsFileName) {
    QM_NEEDS_X_SERVER();
    // A private copy: other tests open the sample at the same time, and a
    // file another process holds opens read-only.
    qmtest::TempDir folder;
    const auto sample = folder.Path() / "sample.qmx";
    std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", sample);
    Program program({QString::fromStdString(sample.string())});
    const QString window = qmtest::WaitForMainWindowTitled(QStringLiteral("Quillmate - [sample.qmx]"));
    ASSERT_FALSE(window.isEmpty()) << program.Diagnosis();
    const QString shot = QString::fromStdString((folder.Path() / "shot.png").string());
    // Page view: a white page on the grey desk, with the script's black
    // lines on it. A loaded machine may take a while to paint the first
    // page, so the window is shot again until it shows or time runs out.
    int white = 0, desk = 0, ink = 0, all = 1;
    const auto shows = [&] {
        QProcess import;
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), window, shot});
        if (!import.waitForFinished(20000)) return false;
        const QImage image(shot);
        if (image.isNull()) return false;
        white = desk = ink = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QColor colour = image.pixelColor(x, y);
                if (colour == Qt::white) ++white;
                else if (colour.lightness() < 80) ++ink;
                else if (colour.saturation() < 20 && colour.lightness() > 100 && colour.lightness() < 230) ++desk;
            }
        all = image.width() * image.height() / 4;
        return white > all / 5 && desk > all / 50 && ink > 2000;
    };
    qmtest::WaitFor(shows, 60000);
    EXPECT_GT(white, all / 5) << "the page";
    EXPECT_GT(desk, all / 50) << "the desk around the page";
    EXPECT_GT(ink, 2000) << "the script's lines";
    ExitThroughTheFileMenu(window);
    ASSERT_TRUE(program.Finished(20000));
    EXPECT_EQ(program.ExitCode(), 0) << program.Errors();
}

}  // namespace
