// The program's entry point: the command line, the Qt application object,
// the check for a copy that runs already (which then gets this start's
// file and this process ends), then the program's start-up with the
// window layer's services and its main window, until the writer closes it.
// Everything is released in reverse order on the way out.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "QPApplication.h"
#include "QPCommandLineInfo.h"
#include "QPQuillmateApp.h"
#include "QPSingleInstance.h"

namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    // Read before Qt takes its own options out of the arguments.
    const QPCommandLineInfo commandLine = QPCommandLineInfo::Parse(std::vector<std::string>(argv, argv + argc));
    if (!HasDisplay()) {
        std::fputs("Quillmate needs a display. Without one, scripts/run.sh runs it on a virtual one.\n", stderr);
        return EXIT_FAILURE;
    }
    QPApplication application(argc, argv);
    QPSingleInstance instance;
    std::string problem;
    switch (instance.Begin(commandLine.GetFileName(), problem)) {
        case QPSingleInstance::Start::kHandedOver: return EXIT_SUCCESS;
        case QPSingleInstance::Start::kNoAnswer:
            std::fprintf(stderr, "Quillmate: %s\n", problem.c_str());
            return EXIT_FAILURE;
        case QPSingleInstance::Start::kAlone:
            std::fprintf(stderr, "Quillmate: runs without the check for another running copy: %s\n", problem.c_str());
            break;
        case QPSingleInstance::Start::kFirst: break;
    }
    try {
        return QPRunQuillmate(commandLine, &instance);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Quillmate: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
