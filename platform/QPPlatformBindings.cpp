#include "QPPlatformBindings.h"

#include "QMStartupBindings.h"
#include "QPClipboard.h"
#include "QPKeyringSecretStore.h"
#include "QPSystemColors.h"
#include "QPUserLiason.h"

void QPBindPlatformServices(QMStartupBindings& bindings) {
    bindings.Bind<QMUserLiason, QPUserLiason>();
    bindings.Bind<QMClipboardImp, QPClipboard>();
    // Secrets go to the desktop keyring (or stay in memory where none runs).
    QMSecretStore::Install(std::make_unique<QPKeyringSecretStore>());
    // The start-up reads the system colours first thing, through this.
    bindings.BindPlatformStep("SystemColors", [] { QPInstallSystemColorReader(); });
}
