/*
 * Supplies a table of a script's scenes with columns, rows, sort order and filter, and adds two
 * kinds of column per character: presence, shown as an image, and arc, shown as text. The two
 * lists of character keys are the shared state: alignment, image columns, rows, sorting and saving
 * look a key up there to learn its kind. A key therefore has to be in its list before its column
 * is made or a row is filled. Reading a saved layout rebuilds both lists, and clicks on a row go
 * out as notifications with the scene's index.
 */
#include "QMCastListDynamicTableDelegate.h"

#include <algorithm>
#include <map>

#include "QMDynamicTable.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMSceneDynamicTableDelegate.h"
#include "QMScene.h"
#include "QMSceneLength.h"
#include "QMScript.h"
#include "QMTypedMessages.h"

namespace {

constexpr const char* kPresenceType = "CharacterColumnType";
constexpr const char* kArcType = "CharacterArcColumnType";

// The comparison is exact, case included, so character names have to be in the same case as the
// listed keys.
bool Holds(const std::vector<std::string>& list, const std::string& key) {
    return std::ranges::find(list, key) != list.end();
}

bool EraseFirst(std::vector<std::string>& list, const std::string& key) {
    const auto it = std::ranges::find(list, key);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Cuts by length without looking at the ending, so it is meant for arc keys only. A key shorter
// than the suffix comes back unchanged.
std::string WithoutArcSuffix(const std::string& key) {
    const size_t n = std::char_traits<char>::length(QMCastListDynamicTableDelegate::kArcSuffix);
    return key.size() >= n ? key.substr(0, key.size() - n) : key;
}

}  // namespace

void QMCastListDynamicTableDelegate::SaveSort(QMScript* script, const std::string& key, bool ascending) {
    if (script == nullptr) return;
    script->SetCastSortColumn(key);
    script->SetCastSortAscending(ascending);
}

// An empty saved column counts as none saved, so the default column is used.
std::string QMCastListDynamicTableDelegate::GetSavedSortColumn(QMScript* script) {
    if (script == nullptr || script->GetCastSortColumn().empty()) return GetDefaultSortColumn();
    return script->GetCastSortColumn();
}

bool QMCastListDynamicTableDelegate::GetSavedSortAscending(QMScript* script) {
    return script == nullptr || script->IsCastSortAscending();
}

// Arc columns hold text and take the base class's alignment; only presence columns are aligned
// like the colour column.
int32_t QMCastListDynamicTableDelegate::GetColumnAlignment(const std::string& key) const {
    if (key == "Length") return 2;
    if (key == "Color" || Holds(fCharacterColumns, key)) return 1;
    return QMDynamicTableDelegate::GetColumnAlignment(key);
}

bool QMCastListDynamicTableDelegate::IsImageColumn(const std::string& key) const {
    return key == "Color" || Holds(fCharacterColumns, key);
}

// The two "show" keys are requests, not columns: they ask the picker for a name and turn it into a
// real key. Picking "Anna" lists ANNA for presence, or ANNA plus the suffix for an arc. Other keys
// go straight to the base class, so a character key passed in directly must already be listed.
QMDynamicTableColumn QMCastListDynamicTableDelegate::MakeColumn(const std::string& requested) {
    std::string key = requested;
    const bool arc = requested == kShowCharacterArc;
    if (arc || requested == kShowCharacter) {
        const std::string name = fPicker ? fPicker(arc ? "Show Character Arc" : "Show Character") : std::string();
        // Compared in capitals, as the columns hold their names: a name
        // picked in another case is still the same character.
        if (name.empty() || HasCharacterColumn(UpperText(name), arc ? kArcSuffix : "")) {
            // No picker, no name picked, or a column of this kind already there for the character:
            // the marker key stands in for a column.
            key = QMDynamicTable::kDoNotAdd;
        } else if (arc) {
            key = UpperText(name) + kArcSuffix;
            fArcColumns.push_back(key);
        } else {
            key = UpperText(name);
            fCharacterColumns.push_back(key);
        }
    }
    return QMDynamicTableDelegate::MakeColumn(key);
}

// Keeps the lists in step with the table. A key left behind would still get a field in each row,
// and MakeColumn would refuse to add that character again.
void QMCastListDynamicTableDelegate::ColumnRemoved(const std::string& key) {
    if (!EraseFirst(fCharacterColumns, key)) EraseFirst(fArcColumns, key);
}

// Writes each column with a tag for its kind. An arc column is stored under the bare character
// name, and GetSavedColumns puts the suffix back; standard columns have an empty tag.
void QMCastListDynamicTableDelegate::SaveColumns(QMScript* script, const std::vector<QMDynamicTableColumn>& columns) {
    if (script == nullptr) return;
    std::vector<QMCastColumn> layout;
    for (const QMDynamicTableColumn& column : columns) {
        if (Holds(fCharacterColumns, column.key))
            layout.push_back({kPresenceType, column.width, column.key});
        else if (Holds(fArcColumns, column.key))
            layout.push_back({kArcType, column.width, WithoutArcSuffix(column.key)});
        else
            layout.push_back({"", column.width, column.key});
    }
    script->SetCastColumns(std::move(layout));
}

// Rebuilds the columns and both key lists from the script. Without a script or with nothing
// restored the result is empty, and neither Order nor the lead character's columns are added.
std::vector<QMDynamicTableColumn> QMCastListDynamicTableDelegate::GetSavedColumns(QMScript* script) {
    fCharacterColumns.clear();
    fArcColumns.clear();
    std::vector<QMDynamicTableColumn> columns;
    if (script == nullptr) return columns;
    const std::vector<std::string> standard = GetStandardColumnKeys();
    for (const QMCastColumn& entry : script->GetCastColumns()) {
        std::string key = entry.columnType;
        if (entry.userType == kPresenceType) {
            fCharacterColumns.push_back(key);
        } else if (entry.userType == kArcType) {
            key += kArcSuffix;
            fArcColumns.push_back(key);
        } else if (!Holds(standard, key)) {
            // Reading stops at the first untagged key that is not standard, and the columns before
            // it are kept. The CHARACTER placeholder from AddLeadCharacterColumns is saved
            // untagged, so it ends the reading here; if no character column came before it, the
            // lead is worked out afresh below.
            break;
        }
        QMDynamicTableColumn column = MakeColumn(key);
        // A width of zero or less keeps the width MakeColumn gave.
        if (entry.width > 0) column.width = entry.width;
        columns.push_back(column);
    }
    if (!columns.empty()) {
        if (std::ranges::none_of(columns, [](const QMDynamicTableColumn& c) { return c.key == "Order"; }))
            columns.push_back(MakeColumn("Order"));
        if (fCharacterColumns.empty() && fArcColumns.empty()) AddLeadCharacterColumns(*script, columns);
    }
    return columns;
}

std::vector<QMDynamicTableColumn> QMCastListDynamicTableDelegate::GetAllColumns() {
    std::vector<QMDynamicTableColumn> columns;
    // Built by hand, because MakeColumn would open the picker for these two keys.
    for (const char* key : {kShowCharacter, kShowCharacterArc})
        columns.push_back({key, GetColumnAlignment(key), IsImageColumn(key), GetColumnWidth(key)});
    columns.push_back({"-", 0, false, 50});
    std::vector<std::string> characters = fCharacterColumns;
    characters.insert(characters.end(), fArcColumns.begin(), fArcColumns.end());
    // A name sorts ahead of the same name with the arc suffix, so presence comes before arc for
    // each character.
    std::ranges::sort(characters);
    for (const std::string& key : characters) columns.push_back(MakeColumn(key));
    if (!characters.empty()) columns.push_back({"-", 0, false, 50});
    for (const std::string& key : GetStandardColumnKeys()) columns.push_back(MakeColumn(key));
    return columns;
}

std::vector<QMDynamicTableColumn> QMCastListDynamicTableDelegate::GetDefaultColumns(QMScript* script) {
    std::vector<QMDynamicTableColumn> columns;
    for (const char* key : {"Order", "Title", "Location"}) columns.push_back(MakeColumn(key));
    if (script != nullptr) AddLeadCharacterColumns(*script, columns);
    return columns;
}

// Picks the name with the most cast entries over all scenes and adds its presence and arc columns.
// With no cast at all, the two columns carry the placeholder CHARACTER.
void QMCastListDynamicTableDelegate::AddLeadCharacterColumns(QMScript& script,
                                                             std::vector<QMDynamicTableColumn>& columns) {
    std::map<std::string, int32_t> counts;
    for (int32_t i = 0; i < script.GetSceneCount(); ++i)
        {
            // Held in a local so that the list outlives the loop over its entries.
            const QMCastEntryList cast = script.GetScene(i).GetCastList();
            for (const QMCastEntry& entry : cast.GetEntries()) ++counts[entry.name];
        }
    std::string lead = "CHARACTER";
    int32_t best = 0;
    // The map runs in name order and only a higher count replaces the lead, so a tie goes to the
    // first name: ANNA 3 and BEN 3 give ANNA.
    for (const auto& [name, count] : counts)
        if (count > best) {
            best = count;
            lead = name;
        }
    // The placeholder stays out of the lists, so it is not treated as a character: rows get no
    // field for it and it is saved without a tag.
    if (best > 0) {
        fCharacterColumns.push_back(lead);
        fArcColumns.push_back(lead + kArcSuffix);
    }
    columns.push_back(MakeColumn(lead));
    columns.push_back(MakeColumn(lead + kArcSuffix));
}

std::vector<std::string> QMCastListDynamicTableDelegate::GetStandardColumnKeys() {
    return {"Order", "Color", "Intro", "Length", "Location", "Page", "Scene #", "Time", "Title"};
}

// An empty suffix asks about a presence column, any other about an arc column.
bool QMCastListDynamicTableDelegate::HasCharacterColumn(const std::string& name, const std::string& suffix) const {
    return suffix.empty() ? Holds(fCharacterColumns, name) : Holds(fArcColumns, name + suffix);
}

bool QMCastListDynamicTableDelegate::MatchesFilter(const std::string& filter, QMScript& script,
                                                   const QMScene& scene) const {
    // Tested before the scene's fields are built, which an empty filter does not need.
    if (filter.empty()) return true;
    return MatchesFilter(filter, scene, MakeSceneFields(scene, script.FindScene(scene), script.GetText()));
}

// The searched text is put in lower case but the filter is not, so the filter has to arrive in
// lower case. MakeRow calls this overload with the fields it has already built.
bool QMCastListDynamicTableDelegate::MatchesFilter(const std::string& filter, const QMScene& scene,
                                                   const QMDynamicTableFields& fields) const {
    if (filter.empty()) return true;
    // Stands between the pieces so that a match cannot run from one into the next: with ANNA and
    // BEN in the cast, "nab" finds nothing.
    const char sep = static_cast<char>(0xC8);
    std::string text = QMSceneDynamicTableDelegate::SearchText(scene, fields) + sep;
    const QMCastEntryList cast = scene.GetCastList();
    for (const QMCastEntry& entry : cast.GetEntries()) text += entry.name + sep + entry.value + sep;
    return LowerText(text).find(filter) != std::string::npos;
}

QMDynamicTableField QMCastListDynamicTableDelegate::MakeCharacterField(const QMScene& scene, const std::string& key,
                                                                      bool presence) const {
    const std::string name = presence ? key : WithoutArcSuffix(key);
    // Image -1 and empty text remain when the character is not in the scene's cast.
    QMDynamicTableField field{key, "", -1};
    const QMCastEntryList cast = scene.GetCastList();
    for (const QMCastEntry& entry : cast.GetEntries()) {
        if (entry.name != name) continue;
        if (presence) {
            field.image = entry.speaking ? kSpeaking : kNonSpeaking;
        } else {
            // Only the first line of the arc text is shown: "angry\rcalm" gives "angry". Without a
            // line break find gives npos, and substr then takes the whole text.
            field.text = entry.value.substr(0, entry.value.find('\r'));
        }
        break;
    }
    return field;
}

// Gives empty fields when there is no script, the scene is invalid or the filter does not match.
// Character fields follow the scene fields, one for each listed key.
QMDynamicTableFields QMCastListDynamicTableDelegate::MakeRow(int32_t index, QMScript* script, QMDynamicTable& table) {
    if (script == nullptr) return {};
    const QMScene scene = script->GetScene(index);
    if (!scene.IsValid()) return {};
    QMDynamicTableFields fields = MakeSceneFields(scene, script->FindScene(scene), script->GetText());
    if (!MatchesFilter(table.GetFilterText(), scene, fields)) return {};
    for (const std::string& key : fCharacterColumns) fields.push_back(MakeCharacterField(scene, key, true));
    for (const std::string& key : fArcColumns) fields.push_back(MakeCharacterField(scene, key, false));
    return fields;
}

// Answers whether `row` comes before `other`; note that `other` is the first parameter. Presence
// columns compare their images, and the remaining keys go to the shared scene comparison.
bool QMCastListDynamicTableDelegate::LessThan(const QMDynamicTableFields& other, const QMDynamicTableFields& row,
                                              const std::string& rawKey) const {
    const std::string key = rawKey.empty() ? "Order" : rawKey;
    if (Holds(fCharacterColumns, key)) {
        const float a = FieldImage(row, key);
        const float b = FieldImage(other, key);
        // Scenes with the same image stay in script order. Order is compared as a number, so 9
        // comes before 10.
        if (a == b) return ScanInt(FieldText(row, "Order")) < ScanInt(FieldText(other, "Order"));
        return a < b;
    }
    return SceneLess(other, row, key);
}

int32_t QMCastListDynamicTableDelegate::GetRowCount(QMScript* script) {
    return script == nullptr ? 0 : script->GetSceneCount();
}

// The Order field counts from 1 and the message takes an index from 0, so Order 5 goes out as 4.
void QMCastListDynamicTableDelegate::OnDoubleClick(const QMDynamicTableFields& fields, const QMDynamicTableColumn&) {
    QMNotificationCenter::Instance()->PostMessage(
        QMNotification(QMNavigateSceneMessage(ScanInt(FieldText(fields, "Order")) - 1), nullptr));
}

void QMCastListDynamicTableDelegate::OnClick(const QMDynamicTableFields& fields, const QMDynamicTableColumn& column) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    center->PostMessage(QMNotification(QMSelectSceneMessage(ScanInt(FieldText(fields, "Order")) - 1), nullptr));
    static const std::vector<std::string> kNoCharacter = {"Title", "Intro", "Location", "Time",
                                                          "Length", "Page", "Scene #"};
    std::string name;
    // Cuts an arc key at its suffix. A presence key has none, so find gives npos and the whole key
    // is the name; both columns of a character thus send the same name.
    if (!Holds(kNoCharacter, column.key)) name = column.key.substr(0, column.key.find(kArcSuffix));
    center->PostMessage(QMNotification(QMSelectCharacterArcMessage(name), nullptr));
}

int32_t QMCastListDynamicTableDelegate::GetRowForMessage(const QMDynamicTableRows& rows,
                                                         const QMNotification& notification, QMDynamicTable& table) {
    return SceneRowForMessage(*this, rows, notification, table);
}
