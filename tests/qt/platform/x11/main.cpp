// Runs the tests on an X server of their own: without a DISPLAY the
// program starts itself again under xvfb-run (listing the tests needs no
// server). Qt then uses its X platform, whose clipboard other programs
// share.

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "QMTestSupport.h"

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
    if (!Listing(argc, argv) && !underXvfb && HaveTool("xvfb-run") && HaveTool("xclip")) {
        setenv("QM_UNDER_XVFB", "1", 1);
        std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), argv[0]};
        for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        return 127;
    }
    testing::InitGoogleTest(&argc, argv);
    if (Listing(argc, argv) || !underXvfb) {
        // Nothing to run on (or only the list is wanted): the tests skip.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    qmtest::TempDir configHome;
    qmtest::ScopedEnv config("XDG_CONFIG_HOME", configHome.Folder());
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
