// Runs the window tests on an X server of their own: without a DISPLAY the
// program starts itself again under xvfb-run (listing the tests needs no
// server). Qt then uses its X platform, and xdotool drives the same server.

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "QMAppProfile.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "XvfbRestart.h"

namespace {

// The settings every test starts from: the classic menus and tool bars (a
// test of the ribbon chooses it itself).
void WriteTestSettings() { QMAppProfile::WriteString("Settings", "MenuType", "False"); }

// Each test starts from those settings alone, as it does in a process of
// its own (CTest runs each test so): several tests run in one process
// (--gtest_filter) would otherwise hand a test what the one before left in
// the settings file, such as the navigator's sorted scene list.
class FreshSettings : public testing::EmptyTestEventListener {
public:
    explicit FreshSettings(std::filesystem::path folder) : fFolder(std::move(folder)) {}
    void OnTestStart(const testing::TestInfo&) override {
        std::error_code error;
        std::filesystem::remove_all(fFolder, error);
        QMRegistryStore::ResetDefault();
        WriteTestSettings();
    }

private:
    std::filesystem::path fFolder;
};

}  // namespace

int main(int argc, char** argv) {
    if (qmtest::RestartUnderXvfb(argc, argv, {"xdotool"}, {"-s", "-screen 0 1280x1024x24"})) return 127;
    testing::InitGoogleTest(&argc, argv);
    qmtest::gHaveServer = qmtest::UnderXvfb() && !qmtest::ListingTests(argc, argv);
    qputenv("QT_QPA_PLATFORM", qmtest::gHaveServer ? "xcb" : "offscreen");
    // Every setting the tests (and the programs they start) write stays in
    // folders of their own.
    qmtest::TempDir home;
    qmtest::ScopedEnv homeEnv("HOME", home.Path().string());
    qmtest::ScopedEnv config("XDG_CONFIG_HOME", (home.Path() / "config").string());
    qmtest::TempDir runtime;
    qmtest::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.Path().string());
    chmod(runtime.Path().c_str(), 0700);
    // No session bus, and none started: where no bus is known, the D-Bus
    // library starts one through dbus-launch, forking the program while
    // its other threads run, and a sanitized program forked while another
    // thread holds the sanitizer's allocator lock hangs before it reaches
    // exec, its window never shown. An address where nothing listens fails
    // at once, without a fork.
    qmtest::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (runtime.Path() / "no-session-bus").string());
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings(home.Path() / "config"));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
