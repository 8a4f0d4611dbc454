#include "QMAutoSaveMgr.h"

#include <exception>
#include <string>

#include "QMEvent.h"
#include "QMIStream.h"
#include "QMLog.h"
#include "QMOStream.h"
#include "QMPeriodicActionFactory.h"
#include "QMPeriodicActionInvoker.h"
#include "QMPrefsDataStore.h"
#include "QMSettingsTags.h"

namespace {

constexpr int32_t kDefaultInterval = 15;
// The writer is not interrupted by a question while typing.
constexpr int64_t kQuietSecondsBeforeAsking = 5;

}  // namespace

QMAutoSaveMgr::QMAutoSaveMgr() {
    LoadSettings();
    if (QMPeriodicActionFactory* factory = QMPeriodicActionFactory::Instance())
        fTimer = factory->CreatePeriodicTimerInvoker(this, 1.0);
}

QMAutoSaveMgr::~QMAutoSaveMgr() {
    fTimer.reset();
    // A destructor cannot pass a failure on: a setting that cannot be
    // stored is told in the log, and the stored one stays as it was.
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
    return !fBusy;
}

bool QMAutoSaveMgr::AutoSaveAll() {
    if (!CanSaveNow()) return false;
    // FIXME: ask and save the open documents that have unsaved changes
    // once documents exist; until then there is never anything to save,
    // and the interval starts again.
    return true;
}

void QMAutoSaveMgr::Perform() {
    if (!fEnabled) return;
    if (IsDue() && AutoSaveAll()) fElapsed = 0;
    ++fElapsed;
}
