// The program's command line: what opens a file and what is swallowed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QPCommandLineInfo.h"

namespace {

using Shell = QPCommandLineInfo::ShellCommand;

struct Case {
    std::vector<std::string> arguments;  // after the program's name
    Shell shell;
    std::string file;
    bool test;
    std::string testArgument;
};

TEST(QPCommandLineInfo, OnlyASinglePathOpensAFile) {
    const Case cases[] = {
        {{}, Shell::kFileNew, "", false, ""},
        {{"act1.qms"}, Shell::kFileOpen, "act1.qms", false, ""},
        // An absolute path is a file, never a flag.
        {{"/home/writer/act1.qms"}, Shell::kFileOpen, "/home/writer/act1.qms", false, ""},
        {{"/p"}, Shell::kFileOpen, "/p", false, ""},
        {{"a", "b"}, Shell::kFileNew, "", false, ""},
        {{"/a.qms", "/b.qms"}, Shell::kFileNew, "", false, ""},
        // A lone switch opens nothing.
        {{"-p"}, Shell::kFileNew, "", false, ""},
        // Everything after -test is its argument, the last one kept.
        {{"-test", "x", "y"}, Shell::kFileNew, "", true, "y"},
        {{"-test", "/a.qms"}, Shell::kFileNew, "", true, "/a.qms"},
        {{"-test"}, Shell::kFileNew, "", true, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{"quillmate"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const QPCommandLineInfo info = QPCommandLineInfo::Parse(argv);
        const std::string shown = testing::PrintToString(c.arguments);
        EXPECT_EQ(info.GetShellCommand(), c.shell) << shown;
        EXPECT_EQ(info.GetFileName(), c.file) << shown;
        EXPECT_EQ(info.IsTest(), c.test) << shown;
        EXPECT_EQ(info.GetTestArgument(), c.testArgument) << shown;
    }
}

TEST(QPCommandLineInfo, UnitTestSwallowsTheRest) {
    const QPCommandLineInfo info = QPCommandLineInfo::Parse({"quillmate", "-unittest", "suite", "/x.qms"});
    EXPECT_TRUE(info.IsUnitTest());
    EXPECT_EQ(info.GetUnitTestArgument(), "/x.qms");
    EXPECT_EQ(info.GetShellCommand(), Shell::kFileNew);
}

}  // namespace
