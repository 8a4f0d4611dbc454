#pragma once

// The print options kept in the preferences, as far as drawing needs them:
// whether coloured text and revised text print in colour. Load reads them
// afresh (false when absent); Instance is the program-wide record, loaded
// on first use.

#include "QMAbstractSingleton.h"

class QMPrintOptions {
public:
    static constexpr const char* kPrintColoredText = "Print Colored Text";
    static constexpr const char* kPrintColoredRevisions = "Print Colored Revisions";

    // Both false without a preferences factory.
    static QMPrintOptions Load();
    static const QMPrintOptions& Instance();
    // Forgets the program-wide record, so the next Instance loads again.
    static void ResetInstance();

    bool printColoredText = false;
    bool printColoredRevisions = false;
};
