#include "QPApplicationLauncher.h"

#include <gtest/gtest.h>

namespace {

// Only whole addresses and absolute paths are handed to the desktop; these
// are refused before anything is launched.
TEST(QPApplicationLauncherTest, TargetsThatAreNoWholeAddressOpenNothing) {
    QPApplicationLauncher launcher;
    for (const char* target : {"", "www.example.com", "relative/file.qmx", "http://exa mple.com"})
        EXPECT_FALSE(launcher.Open(target)) << target;
}

}  // namespace
