// The program's entry point. The application window is not built yet: the
// program runs the core start-up that exists, releases it again and says so.

#include <cstdio>
#include <exception>

#include "QMExitHandlers.h"

int main() {
    try {
        std::puts("Quillmate 9.0: the core started; the application window is not built yet.");
        QMExitHandlers::RunAll();
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Quillmate: %s\n", failure.what());
        return 1;
    }
}
