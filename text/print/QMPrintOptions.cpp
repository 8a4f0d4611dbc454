#include "QMPrintOptions.h"

#include <optional>

#include "QMPreference.h"
#include "QMPreferencesFactory.h"

namespace {

std::optional<QMPrintOptions> gInstance;

}  // namespace

QMPrintOptions QMPrintOptions::Load() {
    QMPrintOptions options;
    if (!QMPreferencesFactory::Instance()) return options;
    const QMPreference preference;
    preference.GetBool(kPrintColoredText, options.printColoredText);
    preference.GetBool(kPrintColoredRevisions, options.printColoredRevisions);
    return options;
}

const QMPrintOptions& QMPrintOptions::Instance() {
    if (!gInstance) gInstance = Load();
    return *gInstance;
}

void QMPrintOptions::ResetInstance() { gInstance.reset(); }
