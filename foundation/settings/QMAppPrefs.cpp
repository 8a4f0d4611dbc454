/*
 * Builds the one settings object on first use, lays the stored record over its defaults and
 * registers the handler that writes it back at exit. Instance, Save and DestroyInstance share the
 * pointer in Held: Instance fills it, and the other two do nothing while it is empty. Read and
 * Write must handle the same fields in the same order and widths, because the record tells its
 * fields apart by position alone. Two further switches bypass the object and go straight to
 * QMPreference.
 */
#include "QMAppPrefs.h"

#include "QMDirectory.h"
#include "QMDirectoryFactory.h"
#include "QMExitHandlers.h"
#include "QMFileSysObj.h"
#include "QMFileSysObjIterator.h"
#include "QMIStream.h"
#include "QMLog.h"
#include "QMOStream.h"
#include "QMPreference.h"
#include "QMPrefsDataStore.h"
#include "QMSettingsNames.h"

#include <memory>

namespace {

// Never destroyed itself: the exit handler that saves and frees the
// preferences may run after the statics made before it are gone.
std::unique_ptr<QMAppPrefs>& Held() {
    static auto* instance = new std::unique_ptr<QMAppPrefs>();
    return *instance;
}

}  // namespace

QMAppPrefs& QMAppPrefs::Instance() {
    auto& held = Held();
    if (held) return *held;
    auto prefs = std::make_unique<QMAppPrefs>();
    // Set before the copy below is taken, so the stored settings start out with this template too.
    prefs->fDefaultTemplate = FindDefaultTemplate();
    if (QMPrefsDataStore* store = QMPrefsDataStore::Instance()) {
        // Read into a copy so that a damaged record cannot leave the
        // settings half read: they keep their defaults instead.
        QMAppPrefs stored = *prefs;
        if (store->Read(stored, QMSettingsNames::kAppPrefsTag)) *prefs = stored;
    }
    // Filled only once the object is complete, so an exception further up leaves Held empty.
    held = std::move(prefs);
    QMExitHandlers::Add(&QMAppPrefs::DestroyInstance);
    return *held;
}

void QMAppPrefs::DestroyInstance() {
    auto& held = Held();
    if (!held) return;
    // Taken out of Held first, so the object is freed on every way out, also when the write
    // throws.
    const std::unique_ptr<QMAppPrefs> prefs = std::move(held);
    QMPrefsDataStore* store = QMPrefsDataStore::Instance();
    if (!store) {
        QMLog::Warning("the application preferences could not be saved: the settings store is gone");
        return;
    }
    store->Write(*prefs, QMSettingsNames::kAppPrefsTag);
}

void QMAppPrefs::Save() {
    const auto& held = Held();
    if (!held) return;
    // Without a store this returns silently, where DestroyInstance logs a warning.
    if (QMPrefsDataStore* store = QMPrefsDataStore::Instance()) store->Write(*held, QMSettingsNames::kAppPrefsTag);
}

QMFileSpec QMAppPrefs::FindDefaultTemplate() {
    const QMDirectoryFactory* factory = QMDirectoryFactory::Instance();
    if (!factory) return {};
    const QMDirectorySpec templates = factory->GetTemplatesDirectorySpec();
    if (!templates.Exists()) return {};
    const QMDirectory folder(templates);
    for (auto it = folder.MakeIterator(true), end = folder.MakeEmptyIterator(); *it != *end; it->Next()) {
        const auto entry = it->GetCurrent();
        // IsFile keeps a folder of the same name from being taken for the template.
        if (entry->IsFile() && entry->GetName() == kDefaultTemplateName)
            return QMFileSpec::QMFileSpecFromPath(entry->GetPath());
    }
    return {};
}

void QMAppPrefs::Read(QMIStream& in) {
    // Three values in the record are not kept, but they still have to be read: skipping the switch
    // at offset 14 would make fReservedNumber start two bytes early and shift all that follows.
    bool ignoredSwitch = true;
    int32_t ignoredNumber = 0;
    in.ReadInt32(fRecentItemCount);
    in.ReadBool(fReservedSwitch1);
    in.ReadBool(fFunctionKeyShortcuts);
    in.ReadInt32(fApplicationNumber);
    in.ReadBool(fF1Help);
    in.ReadBool(ignoredSwitch);
    in.ReadInt32(fReservedNumber);
    in.ReadBool(ignoredSwitch);
    in.ReadBool(fSystemWindowColors);
    in.ReadBool(fReservedSwitch2);
    in.ReadBool(fReservedSwitch3);
    in.ReadObject(fPrinterConfig);
    in.ReadInt32(ignoredNumber);
    in.ReadBool(fReservedSwitch4);
    in.ReadBool(fReservedSwitch5);
    in.ReadBool(fCapitalizeFirstWord);
    in.ReadBool(fFirstLaunch);
    in.ReadBool(fCheckForUpdates);
    QMPreference().GetFileSpec(QMSettingsNames::kDefaultTemplate, fDefaultTemplate);
}

void QMAppPrefs::Write(QMOStream& out) const {
    out.WriteInt32(fRecentItemCount);
    out.WriteBool(fReservedSwitch1);
    out.WriteBool(fFunctionKeyShortcuts);
    out.WriteInt32(fApplicationNumber);
    out.WriteBool(fF1Help);
    // Constants hold the places of the ignored values at offsets 14, 20 and 32, so the later
    // fields stay where Read expects them.
    out.WriteBool(true);
    out.WriteInt32(fReservedNumber);
    out.WriteBool(true);
    out.WriteBool(fSystemWindowColors);
    out.WriteBool(fReservedSwitch2);
    out.WriteBool(fReservedSwitch3);
    out.WriteObject(fPrinterConfig);
    out.WriteInt32(0);
    out.WriteBool(fReservedSwitch4);
    out.WriteBool(fReservedSwitch5);
    out.WriteBool(fCapitalizeFirstWord);
    out.WriteBool(fFirstLaunch);
    out.WriteBool(fCheckForUpdates);
    // Each Write also sets this preference, whatever stream it was given for the record.
    QMPreference().SetFileSpec(QMSettingsNames::kDefaultTemplate, fDefaultTemplate);
}

bool QMAppPrefs::GetNavigationKeysMimicWord() {
    // The starting value is the answer when the preference is absent.
    bool on = true;
    QMPreference().GetBool(QMSettingsNames::kNavigationKeysMimicWord, on);
    return on;
}

void QMAppPrefs::SetNavigationKeysMimicWord(bool on) {
    QMPreference().SetBool(QMSettingsNames::kNavigationKeysMimicWord, on);
}

bool QMAppPrefs::GetReopenWorkspace() {
    bool on = true;
    QMPreference().GetBool(QMSettingsNames::kWorkspace, on);
    return on;
}

void QMAppPrefs::SetReopenWorkspace(bool on) { QMPreference().SetBool(QMSettingsNames::kWorkspace, on); }
