#pragma once

// The start of a test program that needs an X server of its own: without
// one, the program starts itself again under xvfb-run. Listing the tests
// needs no server.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace qmtest {

// Whether the program is only asked to list its tests.
inline bool ListingTests(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}

inline bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Whether the program runs under the xvfb-run that RestartUnderXvfb started.
inline bool UnderXvfb() { return std::getenv("QM_UNDER_XVFB") != nullptr; }

// Runs the program again, with its arguments, under xvfb-run given the
// server arguments, unless it only lists its tests, already runs there, or
// xvfb-run or one of the tools it drives the server with is missing. It
// returns only where it does not start again (false), or where starting
// failed (true: the program ends with 127).
inline bool RestartUnderXvfb(int argc, char** argv, std::initializer_list<const char*> tools,
                             std::initializer_list<const char*> serverArguments = {}) {
    if (ListingTests(argc, argv) || UnderXvfb() || !HaveTool("xvfb-run")) return false;
    for (const char* tool : tools)
        if (!HaveTool(tool)) return false;
    setenv("QM_UNDER_XVFB", "1", 1);
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a")};
    for (const char* argument : serverArguments) args.push_back(const_cast<char*>(argument));
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    return true;
}

}  // namespace qmtest
