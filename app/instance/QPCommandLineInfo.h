#pragma once

// The program's command line. Only "-" starts a flag: on Linux every
// absolute path begins with "/", so "/home/a/b.qms" is always a file.
//
// Each parameter is taken by the first rule that fits:
//   1. after "-test", every parameter is the test argument (the last wins);
//   2. "-test" turns test mode on;
//   3. after "-unittest", every parameter is the unit-test argument;
//   4. "-unittest" turns unit-test mode on;
//   5. with exactly one parameter, a non-flag is the file to open;
//   6. anything else is ignored.
// So only a command line with a single path opens a file, and everything
// after "-test" or "-unittest" is swallowed. The test arguments are kept
// for whoever asks; the start-up does not consult them.

#include <string>
#include <vector>

class QPCommandLineInfo {
public:
    enum class ShellCommand { kFileNew, kFileOpen };

    // `argumentCount` counts the program's name too, as argc does.
    explicit QPCommandLineInfo(int argumentCount) : fArgumentCount(argumentCount) {}

    // Parses argv[1] onward (argv[0] is the program).
    static QPCommandLineInfo Parse(const std::vector<std::string>& argv);

    // One parameter: `text` without its "-" when `isFlag`.
    void ParseParam(const std::string& text, bool isFlag, bool isLast);

    ShellCommand GetShellCommand() const { return fShellCommand; }
    // The file to open; empty unless the shell command is kFileOpen.
    const std::string& GetFileName() const { return fFileName; }
    bool IsTest() const { return fTest; }
    const std::string& GetTestArgument() const { return fTestArgument; }
    bool IsUnitTest() const { return fUnitTest; }
    const std::string& GetUnitTestArgument() const { return fUnitTestArgument; }

private:
    int fArgumentCount;
    ShellCommand fShellCommand = ShellCommand::kFileNew;
    std::string fFileName;
    bool fTest = false;
    std::string fTestArgument;
    bool fUnitTest = false;
    std::string fUnitTestArgument;
};
