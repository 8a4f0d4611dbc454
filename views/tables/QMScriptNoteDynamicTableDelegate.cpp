/*
 * Lists a script's notes as table rows, sorts and filters them, and ties them to note selection
 * and navigation. Rows carry more than the columns offered: the note's id and two full timestamps
 * travel along as hidden fields. The id identifies a note whatever the sort or filter, so clicks
 * post it and both update and selection messages are matched by it. The timestamps serve sorting
 * by date. Each access starts from the script's note manager, and without a script there are no
 * rows.
 */
#include "QMScriptNoteDynamicTableDelegate.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "QMDynamicTable.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMTxText.h"
#include "QMTypedMessages.h"

namespace pt = boost::posix_time;

namespace {

// The manager belongs to the script's text data; callers only borrow the pointer and must check it
// for null.
QMScriptNoteMgr* Notes(QMScript* script) {
    return script == nullptr ? nullptr : &script->GetText().GetTextData().GetScriptNoteMgr();
}

std::string DisplayTime(const pt::ptime& time) {
    // A special value such as not-a-date-time has no date and time digits to cut out, so it is
    // shown as empty.
    if (time.is_special()) return {};
    const std::string iso = pt::to_iso_extended_string(time);  // 2026-12-17T07:37:00
    // Characters 0 to 9 are the date and 11 to 15 the hours and minutes; the "T" at 10 becomes a
    // space and the seconds are dropped, giving "2026-12-17 07:37".
    return iso.substr(0, 10) + " " + iso.substr(11, 5);
}

std::string IsoTime(const pt::ptime& time) { return time.is_special() ? std::string() : pt::to_iso_extended_string(time); }

// Reads back what IsoTime wrote. The parser throws on malformed text, which is turned into
// not-a-date-time here so that a comparison during sorting does not throw.
pt::ptime ReadTime(const std::string& text) {
    try {
        return text.empty() ? pt::ptime(pt::not_a_date_time) : pt::from_iso_extended_string(text);
    } catch (const std::exception&) {
        return pt::ptime(pt::not_a_date_time);
    }
}

std::string BodyText(const QMScriptNote& note) {
    QMTxText& text = note.GetText();
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kDrop);
}

int32_t NoteIdOf(const QMDynamicTableFields& fields) { return ScanInt(FieldText(fields, "UniqueId")); }

}  // namespace

int32_t QMScriptNoteDynamicTableDelegate::GetColumnAlignment(const std::string& key) const {
    if (key == "Order") return 2;
    if (key == "Color" || key == "In Script") return 1;
    return 0;
}

QMDynamicTableFields QMScriptNoteDynamicTableDelegate::MakeNoteFields(const QMScriptNote* note) {
    if (note == nullptr) return {};
    // A number of -1 marks a note without a place in the script. Its "Order" text stays empty,
    // which ScanInt reads as -1, so in ascending order it comes before a note numbered 1.
    const bool placed = note->GetNumber() != -1;
    return {{"UniqueId", std::to_string(note->GetID()), -1},
            {"Order", placed ? std::to_string(note->GetNumber()) : std::string(), -1},
            {"Name", note->GetName(), -1},
            {"Type", note->GetType(), -1},
            {"Date Created", DisplayTime(note->GetCreated()), -1},
            {"Date Modified", DisplayTime(note->GetModified()), -1},
            {"Date Data", IsoTime(note->GetCreated()), -1},
            {"Modified Date Data", IsoTime(note->GetModified()), -1},
            {"Page", note->GetPageText(), -1},
            {"Scene #", note->GetSceneText(), -1},
            {"Color", "", static_cast<float>(QMScriptNote::IndexOfColor(note->GetColor()))},
            {"In Script", "", placed ? kInScript : 0}};
}

// `number` is the note's place in the manager's list counted from 1, as MakeRow passes it.
// `filter` must already be in lower case, since only the searched text is converted.
bool QMScriptNoteDynamicTableDelegate::MatchesFilter(const std::string& filter, int32_t number,
                                                     const QMScriptNote& note) {
    // Returning early spares reading the note's whole body when nothing is being filtered.
    if (filter.empty()) return true;
    const char sep = static_cast<char>(0xC8);
    std::string text = std::to_string(number);
    for (const std::string& piece : {BodyText(note), note.GetName(), note.GetType(), DisplayTime(note.GetCreated()),
                                     DisplayTime(note.GetModified()), note.GetPageText(), note.GetSceneText()})
        text += sep + piece;
    return LowerText(text).find(filter) != std::string::npos;
}

int32_t QMScriptNoteDynamicTableDelegate::GetRowCount(QMScript* script) {
    const QMScriptNoteMgr* notes = Notes(script);
    return notes == nullptr ? 0 : notes->GetNoteCount();
}

QMDynamicTableFields QMScriptNoteDynamicTableDelegate::MakeRow(int32_t index, QMScript* script, QMDynamicTable& table) {
    const QMScriptNoteMgr* notes = Notes(script);
    // An index out of range gives an empty row, which AddRow leaves out, so GetNoteAt is called
    // only with an index inside the list.
    if (notes == nullptr || index < 0 || index >= notes->GetNoteCount()) return {};
    const QMScriptNote& note = notes->GetNoteAt(index);
    if (!MatchesFilter(table.GetFilterText(), index + 1, note)) return {};
    return MakeNoteFields(&note);
}

std::vector<QMDynamicTableColumn> QMScriptNoteDynamicTableDelegate::GetAllColumns() {
    std::vector<QMDynamicTableColumn> columns;
    // "UniqueId" and the two date data fields are in the rows but are not offered as columns.
    for (const char* key : {"Order", "Color", "Date Created", "Date Modified", "In Script", "Name", "Page", "Scene #",
                            "Type"})
        columns.push_back(MakeColumn(key));
    return columns;
}

std::vector<QMDynamicTableColumn> QMScriptNoteDynamicTableDelegate::GetDefaultColumns(QMScript*) {
    std::vector<QMDynamicTableColumn> columns;
    for (const char* key : {"Order", "Name", "Type", "Color", "Date Created", "Page"})
        columns.push_back(MakeColumn(key));
    return columns;
}

// Compares by the chosen column first and then breaks ties by "Order" and finally by "UniqueId".
// Two notes of the same type numbered 2 and 10 thus sort as 2, 10 under "Type", because the
// tie-break compares integers.
bool QMScriptNoteDynamicTableDelegate::LessThan(const QMDynamicTableFields& other, const QMDynamicTableFields& row,
                                                const std::string& rawKey) const {
    const std::string key = rawKey.empty() ? "Order" : rawKey;
    const bool dated = key == "Date Created" || key == "Date Modified";
    // Text columns are compared here. "In Script" also comes this way, but its text is empty in
    // each row, so the result is decided by "Order".
    if (key != "Color" && key != "Order" && key != "Page" && key != "Scene #" && !dated) {
        const int c = CompareNoCase(FieldText(row, key), FieldText(other, key));
        if (c != 0) return c < 0;
    } else if (dated) {
        // The sort reads the hidden full timestamp that belongs to the displayed date column.
        const std::string data = key == "Date Created" ? "Date Data" : "Modified Date Data";
        const pt::ptime a = ReadTime(FieldText(row, data));
        const pt::ptime b = ReadTime(FieldText(other, data));
        if (a != b) return a < b;
    } else if (key == "Color") {
        const float a = FieldImage(row, key);
        const float b = FieldImage(other, key);
        if (a != b) return a < b;
    }
    const auto tie = [&](const char* field) {
        return std::make_pair(ScanInt(FieldText(row, field)), ScanInt(FieldText(other, field)));
    };
    // Scene numbers compare by their leading integer, so "12" and "12A" tie and go on to "Order".
    // "Page" has no step of its own and is sorted by "Order" directly.
    if (key == "Scene #") {
        const auto [a, b] = tie("Scene #");
        if (a != b) return a < b;
    }
    for (const char* field : {"Order", "UniqueId"}) {
        const auto [a, b] = tie(field);
        if (a != b) return a < b;
    }
    return false;
}

// Unlike the base version, this finds the row by note id and makes the new one without applying
// the filter, so a listed note stays listed after an edit that no longer matches.
int32_t QMScriptNoteDynamicTableDelegate::UpdateRowForMessage(const std::string& name, QMDynamicTableRows& rows,
                                                              const std::string& info, QMScript* script,
                                                              QMDynamicTable& table) {
    if (name != QMNotificationNames::kScriptNoteDataUpdated) return -2;
    const int32_t id = ScanInt(info);
    const QMScriptNoteMgr* notes = Notes(script);
    const QMScriptNote* note = notes == nullptr ? nullptr : notes->FindNote(id);
    int32_t position = 0;
    for (auto it = rows.begin(); it != rows.end(); ++it, ++position) {
        if (NoteIdOf(it->fields) != id) continue;
        // Without a note for the id the fields are empty: the old row is still erased, and -1
        // reports that nothing took its place.
        QMDynamicTableFields fields = MakeNoteFields(note);
        rows.erase(it);
        if (fields.empty()) return -1;
        // The new row may land elsewhere in the set if the edit changed its sort value. `it` is no
        // longer valid after the erase, so the function returns at once.
        rows.insert(QMDynamicTableRow{std::move(fields), &table, this});
        return position;
    }
    return -2;
}

void QMScriptNoteDynamicTableDelegate::OnDoubleClick(const QMDynamicTableFields& fields, const QMDynamicTableColumn&) {
    QMNotificationCenter::Instance()->PostMessage(QMNotification(QMNavigateScriptNoteMessage(NoteIdOf(fields)), nullptr));
}

void QMScriptNoteDynamicTableDelegate::OnClick(const QMDynamicTableFields& fields, const QMDynamicTableColumn&) {
    QMNotificationCenter::Instance()->PostMessage(QMNotification(QMSelectScriptNoteMessage(NoteIdOf(fields)), nullptr));
}

int32_t QMScriptNoteDynamicTableDelegate::GetRowForMessage(const QMDynamicTableRows& rows,
                                                           const QMNotification& notification, QMDynamicTable& table) {
    // -2 leaves the selection as it is, here when there is no script or no row to choose from.
    if (table.GetScript() == nullptr || rows.empty()) return -2;
    const auto* select = dynamic_cast<const QMSelectScriptNoteMessage*>(notification.GetMessage());
    // Without a note pane the note is the one the message carries; other
    // messages leave the selection alone.
    if (select == nullptr) return -2;
    const int32_t row = table.FindRowByUniqueId(select->GetNoteId());
    // A note that is not among the displayed rows, for example one filtered out, keeps the present
    // selection instead of clearing it as the scene table does.
    return row >= 0 ? row : -2;
}
