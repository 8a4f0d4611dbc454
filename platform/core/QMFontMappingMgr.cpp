/*
 * Maps a requested font name to the one to use, by a table of name pairs that starts as the
 * built-in list. The table can be emptied, reloaded, streamed, or loaded from and saved to the
 * preferences. Streaming goes through QMStreamObjectVector in both directions, and
 * LoadFromPreferences reads with the same wrapper that Write uses, so the two must keep to one
 * format.
 */
#include "QMFontMappingMgr.h"

#include <boost/algorithm/string/predicate.hpp>

#include "QMFontTable.h"

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMPrefsDataStore.h"
#include "QMSettingsTags.h"
#include "QMStreamObjectVector.h"

namespace {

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
    // The name comes before the substitute, in the same order as Write puts them out.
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

std::string QMFontMappingMgr::MapFontName(const std::string& name) const {
    // Courier is settled before the table is searched, so an entry for it has no effect here.
    if (boost::algorithm::iequals(name, "Courier"))
        return QMFontTable::Get().HasFont("Courier Quillmate") ? "Courier Quillmate" : "Courier New";
    // The first entry that matches, ignoring case, and has a substitute wins: with the default
    // table "geneva" gives "Times New Roman". The result is not mapped again.
    for (const QMFontMapObject& entry : fTable)
        if (boost::algorithm::iequals(entry.GetFontName(), name) && !entry.GetSubstitute().empty())
            return entry.GetSubstitute();
    return name;
}

void QMFontMappingMgr::ResetTable(Defaults defaults) {
    fTable.clear();
    // With any other value the table stays empty, and MapFontName then changes only Courier.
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
