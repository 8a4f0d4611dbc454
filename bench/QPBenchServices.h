#pragma once

// The program's own start-up for a benchmark process, without its main
// window: every core factory and manager bound as the program binds them,
// with the window layer's services (the real Qt device with the shipped
// font aliases, so the screenplay faces are Courier Prime; the native file
// system; the document format; printing and PDF), torn down in reverse at
// the end. Made once the Qt application object exists. Header only, for
// the benchmark programs that link the start-up and the platform library.

#include <memory>

#include "QMCoreStartupBindings.h"
#include "QMStartup.h"
#include "QPPlatformBindings.h"

class QPBenchServices {
public:
    QPBenchServices() {
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        fStartup = std::make_unique<QMStartup>(bindings);
    }
    QPBenchServices(const QPBenchServices&) = delete;
    QPBenchServices& operator=(const QPBenchServices&) = delete;

private:
    std::unique_ptr<QMStartup> fStartup;
};
