#include "QMAutoSaveMgr.h"

#include <exception>
#include <string>
#include <vector>

#include "QMAlert.h"
#include "QMAskBeforeAutosaveDialog.h"
#include "QMDialogFactory.h"
#include "QMDialogTypes.h"
#include "QMDocument.h"
#include "QMEvent.h"
#include "QMIStream.h"
#include "QMLog.h"
#include "QMOStream.h"
#include "QMPlatformDocument.h"
#include "QMPeriodicActionFactory.h"
#include "QMPeriodicActionInvoker.h"
#include "QMPrefsDataStore.h"
#include "QMSettingsTags.h"

namespace {

constexpr int32_t kDefaultInterval = 15;
// The writer is not interrupted by a question while typing.
constexpr int64_t kQuietSecondsBeforeAsking = 5;
constexpr int32_t kSaveCommandID = 57603;
constexpr const char* kStatusText = "Auto-saving ";
constexpr const char* kAskOneText = "Auto-Save: save the changes to";
constexpr const char* kAskManyText = " documents have unsaved changes. Auto-Save them now?";
constexpr const char* kAskCaption = "Quillmate - Auto Save";
constexpr const char* kSaveAllText = "Save &All";
constexpr const char* kTurnedOffText =
    "Auto-Save is now off. You can turn it on again in Tools > Options.";

}  // namespace

QMAutoSaveMgr::QMAutoSaveMgr() {
    LoadSettings();
    if (QMPeriodicActionFactory* factory = QMPeriodicActionFactory::Instance())
        fTimer = factory->CreatePeriodicTimerInvoker(this, 1.0);
}

QMAutoSaveMgr::~QMAutoSaveMgr() {
    fTimer.reset();
    SaveSettings();
}

void QMAutoSaveMgr::SaveSettings() const {
    // A setting that cannot be stored is told in the log, and the stored
    // one stays as it was.
    try {
        if (QMPrefsDataStore* store = QMPrefsDataStore::Instance()) store->Write(*this, QMSettingsTags::kAutoSave);
    } catch (const std::exception& failure) {
        QMLog::Warning(std::string("the autosave settings could not be stored: ") + failure.what());
    }
}

void QMAutoSaveMgr::LoadSettings() {
    fEnabled = true;
    fAsk = true;
    fInterval = kDefaultInterval;
    if (QMPrefsDataStore* store = QMPrefsDataStore::Instance()) store->Read(*this, QMSettingsTags::kAutoSave);
}

void QMAutoSaveMgr::Read(QMIStream& in) {
    int32_t interval = fInterval;
    in.ReadBool(fEnabled);
    in.ReadInt32(interval);
    in.ReadBool(fAsk);
    SetInterval(interval);
}

void QMAutoSaveMgr::Write(QMOStream& out) const {
    out.WriteBool(fEnabled);
    out.WriteInt32(fInterval);
    out.WriteBool(fAsk);
}

bool QMAutoSaveMgr::IsValidInterval(int32_t minutes) {
    switch (minutes) {
        case 3: case 5: case 10: case 15: case 30: case 60: return true;
        default: return false;
    }
}

void QMAutoSaveMgr::SetInterval(int32_t minutes) {
    if (!IsValidInterval(minutes)) return;
    if (minutes < fInterval && minutes < fElapsed / 60) fElapsed = minutes * 60;
    fInterval = minutes;
}

void QMAutoSaveMgr::SetEnabled(bool enabled) {
    if (enabled == fEnabled) return;
    fEnabled = enabled;
    fElapsed = 0;
}

bool QMAutoSaveMgr::IsDue() const { return fInterval <= fElapsed / 60.0; }

bool QMAutoSaveMgr::CanSaveNow() const {
    if (IsAskActive() && QMEvent::GetSecondsSinceLastEvent() <= kQuietSecondsBeforeAsking) return false;
    // A dialog or a menu the writer is in the middle of is not covered
    // by a question, nor its document saved under it.
    if (const QMDialogFactory* dialogs = QMDialogFactory::Instance(); dialogs && dialogs->IsModalWindowUp()) return false;
    return !fBusy;
}

bool QMAutoSaveMgr::AutoSaveAll() {
    if (!CanSaveNow()) return false;
    // Busy while it saves: nothing starts another autosave meanwhile.
    struct BusyScope {
        QMAutoSaveMgr& manager;
        explicit BusyScope(QMAutoSaveMgr& m) : manager(m) { manager.SetBusy(true); }
        ~BusyScope() { manager.SetBusy(false); }
    } busy(*this);
    fRecovery.WriteAll();
    const std::vector<QMDocument*> documents = DocumentsToSave();
    if (documents.empty()) return true;
    if (IsAskActive() && !AskBeforeSaving(documents)) return true;
    for (QMDocument* document : documents) SaveOne(*document);
    return true;
}

std::vector<QMDocument*> QMAutoSaveMgr::DocumentsToSave() {
    // Only documents that save into their own file without a question: a
    // timer never opens Save As for a new or read-only document.
    std::vector<QMDocument*> documents;
    for (QMDocument* document : QMDocument::GetOpenDocuments())
        if (document->IsModified() && document->CanSaveInPlace()) documents.push_back(document);
    return documents;
}

bool QMAutoSaveMgr::AskBeforeSaving(const std::vector<QMDocument*>& documents) {
    const bool one = documents.size() == 1;
    const std::string message = one ? std::string(kAskOneText) + " \"" + documents.front()->GetDisplayName() + "\"?"
                                    : std::to_string(documents.size()) + kAskManyText;
    QMAskBeforeAutosaveDialog question(message, kAskCaption, one ? std::string() : std::string(kSaveAllText));
    // Where the platform shows no such dialog, a plain question.
    if (!question.GetImp()) return ShowAlert(message, {}, kQMAlertButtonsOKCancel, WarningDialogType()) == kQMAlertOK;
    const bool save = question.Run() == kQMAlertYes;
    if (question.GetTurnAutoSaveOff()) ShowAlert(kTurnedOffText, {}, kQMAlertButtonsOK, InformationDialogType());
    fAsk = !question.GetDontAskAgain();
    SetEnabled(!question.GetTurnAutoSaveOff());
    SaveSettings();
    return save;
}

void QMAutoSaveMgr::SaveOne(QMDocument& document) {
    document.ShowStatusText(std::string(kStatusText) + document.GetDisplayName());
    // A save that fails has told the writer itself; the others still save.
    try {
        if (!document.DoCommand(kSaveCommandID)) document.GetPlatformDocument()->Save();
    } catch (const std::exception& failure) {
        QMLog::Warning(std::string("autosave failed: ") + failure.what());
    }
    document.RestoreStatusText();
}

void QMAutoSaveMgr::Perform() {
    fRecovery.Tick();
    if (!fEnabled) return;
    if (IsDue() && AutoSaveAll()) fElapsed = 0;
    ++fElapsed;
}
