// Runs the tests on an X server of their own: without a DISPLAY the
// program starts itself again under xvfb-run (listing the tests needs no
// server). Qt then uses its X platform, whose clipboard other programs
// share.

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include "QMTestSupport.h"
#include "XvfbRestart.h"

int main(int argc, char** argv) {
    if (qmtest::RestartUnderXvfb(argc, argv, {"xclip"})) return 127;
    testing::InitGoogleTest(&argc, argv);
    if (qmtest::ListingTests(argc, argv) || !qmtest::UnderXvfb()) {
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
