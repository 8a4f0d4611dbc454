/*
 * Moves the print options between the preferences and two kinds of record in memory. Instance
 * keeps one editable record until ResetInstance, while each QMPrintJobOptions takes its own
 * snapshot and links it into a per-thread chain that Current reads. Edits to the shared record
 * therefore reach a job only through Save and a later Load.
 */
#include "QMPrintOptions.h"

#include <optional>

#include "QMPreference.h"
#include "QMPreferencesFactory.h"

namespace {

std::optional<QMPrintOptions> gInstance;
thread_local const QMPrintJobOptions* tRunningJob = nullptr;

QMPrintWhichPages WhichPagesOf(int32_t stored) {
    if (stored == 1) return QMPrintWhichPages::kOdd;
    if (stored == 2) return QMPrintWhichPages::kEven;
    return QMPrintWhichPages::kAll;
}

QMPrintRevisionSelection RevisionSelectionOf(int32_t stored) {
    // The cast is reached only for 0 to 3, the values the enum names; 4 or -1 gives kAll.
    if (stored < 0 || stored > 3) return QMPrintRevisionSelection::kAll;
    return static_cast<QMPrintRevisionSelection>(stored);
}

bool ReadSwitch(const char* name) {
    bool value = true;
    if (QMPreferencesFactory::Instance()) QMPreference().GetBool(name, value);
    return value;
}

void WriteSwitch(const char* name, bool value) {
    if (QMPreferencesFactory::Instance()) QMPreference().SetBool(name, value);
}

}  // namespace

QMPrintOptions QMPrintOptions::Load() {
    QMPrintOptions options;
    if (!QMPreferencesFactory::Instance()) return options;
    const QMPreference preference;
    preference.GetBool(kPrintBackwards, options.printBackwards);
    preference.GetBool(kPrintColoredRevisions, options.printColoredRevisions);
    int32_t stored = 0;
    preference.GetInt(kPrintWhichPages, stored);
    options.whichPages = WhichPagesOf(stored);
    // Cleared again so that a missing revision set does not inherit the page choice: a stored 2
    // for even pages would otherwise read as kRevised.
    stored = 0;
    preference.GetInt(kPrintRevisionSet, stored);
    options.revisionSelection = RevisionSelectionOf(stored);
    preference.GetBool(kPrintTitlePage, options.printTitlePage);
    preference.GetBool(kPrintColoredText, options.printColoredText);
    preference.GetString(kPrintCharacterSides, options.characterSides);
    return options;
}

bool QMPrintOptions::Save() const {
    if (!QMPreferencesFactory::Instance()) return false;
    const QMPreference preference;
    // All seven writes are made before a result is looked at, so one failure does not keep the
    // later options from being stored, and false can mean a partial save.
    const QMSettingsStatus results[] = {
        preference.SetBool(kPrintBackwards, printBackwards),
        preference.SetBool(kPrintColoredRevisions, printColoredRevisions),
        preference.SetInt(kPrintWhichPages, static_cast<int32_t>(whichPages)),
        preference.SetInt(kPrintRevisionSet, static_cast<int32_t>(revisionSelection)),
        preference.SetBool(kPrintTitlePage, printTitlePage),
        preference.SetBool(kPrintColoredText, printColoredText),
        preference.SetString(kPrintCharacterSides, characterSides),
    };
    for (QMSettingsStatus result : results)
        if (result != QMSettingsStatus::kSaved) return false;
    return true;
}

QMPrintOptions& QMPrintOptions::Instance() {
    if (!gInstance) gInstance = Load();
    return *gInstance;
}

// A reference obtained from Instance is invalid after this; call Instance again.
void QMPrintOptions::ResetInstance() { gInstance.reset(); }

bool QMPrintOptions::GetRunFormatAssistant() { return ReadSwitch(kPrintRunFormatAssistant); }
void QMPrintOptions::SetRunFormatAssistant(bool run) { WriteSwitch(kPrintRunFormatAssistant, run); }
bool QMPrintOptions::GetRunFormatAssistantAsk() { return ReadSwitch(kPrintRunFormatAssistantAsk); }
void QMPrintOptions::SetRunFormatAssistantAsk(bool ask) { WriteSwitch(kPrintRunFormatAssistantAsk, ask); }

QMPrintJobOptions::QMPrintJobOptions() : fOptions(QMPrintOptions::Load()), fOuter(tRunningJob) { tRunningJob = this; }

// Jobs must end in the reverse order of their start, on the thread that started them, because this
// puts back the pointer saved at construction.
QMPrintJobOptions::~QMPrintJobOptions() { tRunningJob = fOuter; }

QMPrintOptions QMPrintJobOptions::Current() { return tRunningJob ? tRunningJob->fOptions : QMPrintOptions::Load(); }
