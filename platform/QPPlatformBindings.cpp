#include "QPPlatformBindings.h"

#include "QMStartupBindings.h"
#include "QPClipboard.h"
#include "QPSystemColors.h"
#include "QPUserLiason.h"

void QPBindPlatformServices(QMStartupBindings& bindings) {
    bindings.Bind<QMUserLiason, QPUserLiason>();
    bindings.Bind<QMClipboardImp, QPClipboard>();
    // The start-up reads the system colours first thing, through this.
    bindings.BindPlatformStep("SystemColors", [] { QPInstallSystemColorReader(); });
}
