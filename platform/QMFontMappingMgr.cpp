#include "QMFontMappingMgr.h"

#include <algorithm>

#include "QMFontTable.h"

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMPrefsDataStore.h"
#include "QMSettingsTags.h"
#include "QMStreamObjectVector.h"

namespace {

// The program's own screenplay font, and what every name maps to that
// cannot be resolved otherwise (the platform then picks its nearest font).
const char* const kProgramFont = "Courier Quillmate";

// "Courier Quillmate" is the program's own screenplay font.
const std::vector<QMFontMapObject>& DefaultTable() {
    static const std::vector<QMFontMapObject> table{
        {"Courier", "Courier Quillmate"},
        {"Times", "Times New Roman"},
        {"Geneva", "Times New Roman"},
        {"Quillmate Heavy", "Courier Quillmate"},
        {"VTScreenplayCourier", "Courier Quillmate"},
    };
    return table;
}

}  // namespace

void QMFontMapObject::Read(QMIStream& in) {
    in.ReadString(fFontName);
    in.ReadString(fSubstitute);
}

void QMFontMapObject::Write(QMOStream& out) const {
    out.WriteString(fFontName);
    out.WriteString(fSubstitute);
}

QMFontMappingMgr::QMFontMappingMgr() : fTable(DefaultTable()) {}

void QMFontMappingMgr::Read(QMIStream& in) {
    fTable.clear();
    QMStreamObjectVector<QMFontMapObject>(fTable).Read(in);
}

void QMFontMappingMgr::Write(QMOStream& out) const { QMStreamObjectVector<QMFontMapObject>(fTable).Write(out); }

std::string QMFontMappingMgr::MapFontName(const std::string& name) {
    const QMFontTable& fonts = QMFontTable::Get();
    std::string mapped = name;
    if (mapped == "Courier") mapped = fonts.HasFont(kProgramFont) ? kProgramFont : "Courier New";
    if (fonts.HasFont(mapped)) return mapped;
    const auto entry = std::find_if(fTable.begin(), fTable.end(),
                                    [&](const QMFontMapObject& e) { return e.GetFontName() == mapped; });
    if (entry == fTable.end()) return kProgramFont;
    if (fonts.HasFont(entry->GetSubstitute())) return entry->GetSubstitute();
    // The substitute is missing here: the entry goes, so that the table
    // stored at shut-down no longer names it.
    fTable.erase(entry);
    return kProgramFont;
}

void QMFontMappingMgr::ResetTable(Defaults defaults) {
    fTable.clear();
    if (defaults == Defaults::kReload) fTable = DefaultTable();
}

void QMFontMappingMgr::LoadFromPreferences() {
    QMPrefsDataStore* store = QMPrefsDataStore::Instance();
    if (!store) return;
    // Read into a scratch table: a damaged value may have been read in part,
    // and then the table in force stays.
    std::vector<QMFontMapObject> stored;
    QMStreamObjectVector<QMFontMapObject> reader(stored);
    if (store->Read(reader, QMSettingsTags::kFontMapping)) fTable = std::move(stored);
}

QMSettingsStatus QMFontMappingMgr::SaveToPreferences() const {
    QMPrefsDataStore* store = QMPrefsDataStore::Instance();
    return store ? store->Write(*this, QMSettingsTags::kFontMapping) : QMSettingsStatus::kNotSaved;
}

std::string QMMapFontName(const std::string& name) {
    QMFontMappingMgr* mapping = QMFontMappingMgr::Instance();
    return mapping ? mapping->MapFontName(name) : name;
}
