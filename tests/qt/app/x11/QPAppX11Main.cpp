// Runs the window tests on an X server of their own: without a DISPLAY the
// program starts itself again under xvfb-run (listing the tests needs no
// server). Qt then uses its X platform, and xdotool drives the same server.

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "QMAppProfile.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"

namespace {

bool Listing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}

bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool underXvfb = qEnvironmentVariableIsSet("QM_UNDER_XVFB");
    if (!Listing(argc, argv) && !underXvfb && HaveTool("xvfb-run") && HaveTool("xdotool")) {
        setenv("QM_UNDER_XVFB", "1", 1);
        std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                const_cast<char*>("-screen 0 1280x1024x24"), argv[0]};
        for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        return 127;
    }
    testing::InitGoogleTest(&argc, argv);
    qmtest::gHaveServer = underXvfb && !Listing(argc, argv);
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
    // The windows under test show the classic menus and tool bars; a test
    // of the ribbon chooses it itself.
    QMAppProfile::WriteString("Settings", "MenuType", "False");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
