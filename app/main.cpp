// The program's entry point: the Qt application object first, then the
// program's start-up with the window layer's services; everything is
// released in reverse order when the start-up object goes. The application
// window is not built yet: the program says so and exits.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "QMApp.h"
#include "QMCoreStartupBindings.h"
#include "QMStartup.h"
#include "QPPlatformBindings.h"

int main(int argc, char** argv) {
    // Until the program has a window it needs no display: where there is
    // none it runs on Qt's off-screen platform rather than failing to start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    try {
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        QMStartup startup(bindings);
        // FIXME: once the main window exists, this runs after it is made.
        QMApp::GetApp()->AfterMainWindow();
        std::puts("Quillmate 9.0: the core started; the application window is not built yet.");
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Quillmate: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
