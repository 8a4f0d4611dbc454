// The main of the Qt layers' test programs: they need a Qt application
// object; they run on the off-screen platform so that no display is
// needed, and keep any settings they write in a folder of their own.

#include <QApplication>
#include <gtest/gtest.h>

#include "QMTestSupport.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qmtest::TempDir configHome;
    qmtest::ScopedEnv config("XDG_CONFIG_HOME", configHome.Folder());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
