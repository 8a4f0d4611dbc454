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

#ifdef QM_STARTUP_PROBE
#include "QMStartup.h"
#endif

namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

#ifdef QM_STARTUP_PROBE
// The benchmark build only: with QM_EXIT_AFTER_STARTUP set, the program
// runs the start-up that QPRunQuillmate runs (QPStartQuillmate), up to the
// ready core, and ends there at once, before any window, so that the
// start-up benchmark times it. Nothing is torn down, so nothing (the
// settings, say) is written; the running-copy socket is removed first.
void EndAfterStartupWhenAsked(QPSingleInstance& instance) {
    if (qEnvironmentVariableIsEmpty("QM_EXIT_AFTER_STARTUP")) return;
    QPStartQuillmate().release();  // never released: the process ends below
    instance.Stop();
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
#endif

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
#ifdef QM_STARTUP_PROBE
        EndAfterStartupWhenAsked(instance);
#endif
        return QPRunQuillmate(commandLine, &instance);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Quillmate: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
