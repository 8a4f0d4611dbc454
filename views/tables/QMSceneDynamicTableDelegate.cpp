/*
 * Lists the scenes of a script as table rows and links the rows to scene selection and navigation.
 * MakeRow splits the heading into its parts, gathers the scene's texts and drops the scene if the
 * table's filter does not match them. SceneLess orders the rows, mostly falling back on the script
 * position held in "Order". For an incoming message the scene index is worked out first, then a
 * fresh row is made for it and looked up in the set under the current sort. Clicks go the other
 * way, turning "Order" back into a scene index and posting it.
 */
#include "QMSceneDynamicTableDelegate.h"

#include "QMDynamicTable.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMSceneLength.h"
#include "QMScript.h"
#include "QMScriptPaneInterface.h"
#include "QMTypedMessages.h"

namespace {

constexpr const char* kWhite = "\t\r ";

// `chars` is a set of single characters, not a string to match whole. Text made only of them gives
// an empty result; past that check the search from the end is sure to find something.
std::string Trim(const std::string& text, const std::string& chars) {
    const size_t first = text.find_first_not_of(chars);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

// Drops trailing characters that belong to `chars`.
std::string TrimRight(const std::string& text, const std::string& chars) {
    const size_t last = text.find_last_not_of(chars);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

constexpr const char* kSceneColumns[] = {"Order", "Color", "Intro", "Length", "Location",
                                         "Page", "Scene #", "Time", "Title"};

}  // namespace

// ---- heading ----

QMSceneDynamicSceneHeading::QMSceneDynamicSceneHeading(const QMScene& scene, QMSPText& text) : fText(text) {
    Parse(scene.GetHeadingText());
}

QMSceneDynamicSceneHeading::QMSceneDynamicSceneHeading(const std::string& heading, QMSPText& text) : fText(text) {
    Parse(heading);
}

// With the separators ". " and " - ", "INT. HOUSE - DAY" gives the intro "INT", the location
// "HOUSE" and the time "DAY". The intro is cut off first, since the time is then searched only in
// what remains as the location.
void QMSceneDynamicSceneHeading::Parse(const std::string& heading) {
    QMSPTextData& data = fText.GetTextData();
    const std::string rawIntroSep = data.GetSceneIntroSeparator();
    const std::string introSep = Trim(rawIntroSep, kWhite);
    // The search uses the separator without its blanks, so "INT.HOUSE" is still found to have one;
    // any one character of the trimmed separator counts as a hit.
    const size_t f = introSep.empty() ? std::string::npos : heading.find_first_of(introSep);
    if (f == std::string::npos) {
        fLocation = heading;
    } else {
        fIntro = heading.substr(0, f);
        // Skips the full separator, blanks included. A heading that ends at or before that point,
        // such as "INT.", leaves the location empty.
        if (f + rawIntroSep.size() < heading.size()) fLocation = heading.substr(f + rawIntroSep.size());
    }
    const std::string rawTimeSep = data.GetTimeOfDaySeparator();
    const std::string timeSep = Trim(rawTimeSep, kWhite);
    const std::string t = timeSep + kWhite;
    // The last separator is taken, so earlier ones stay in the location: "HOUSE - KITCHEN - DAY"
    // splits before "DAY".
    const size_t m = timeSep.empty() ? std::string::npos : fLocation.rfind(timeSep);
    if (m == std::string::npos) {
        // No time part: only dangling separator characters are removed from the end of the
        // location.
        fLocation = TrimRight(fLocation, rawTimeSep);
        return;
    }
    const std::string candidate = Trim(fLocation.substr(m), t);
    bool split = false;
    for (const QMNameObject& time : data.GetTypefillTimesOfDay())
        if (Trim(UpperText(time.GetName()), t) == candidate) {
            split = true;
            break;
        }
    // A known time settles the split. Otherwise the whole text may be a listed location that
    // contains the separator: "DRIVE-IN" stays whole when it is in the list, but becomes location
    // "DRIVE" and time "IN" when it is not.
    if (!split) {
        for (const QMNameObject& location : data.GetTypefillLocations())
            if (Trim(UpperText(location.GetName()), t) == fLocation) {
                fLocation = TrimRight(fLocation, rawTimeSep);
                return;
            }
    }
    fTime = candidate;
    fLocation = TrimRight(fLocation.substr(0, m), rawTimeSep);
}

// ---- shared scene fields ----

QMDynamicTableFields MakeSceneFields(const QMScene& scene, int32_t position, QMSPText& text) {
    const QMSceneDynamicSceneHeading heading(scene, text);
    // `position` counts from 0 and "Order" from 1; the click handlers and the row update subtract
    // the 1 again.
    return {{"Order", std::to_string(position + 1), -1},
            {"Title", scene.GetTitle(), -1},
            {"Intro", heading.GetIntro(), -1},
            {"Location", heading.GetLocation(), -1},
            {"Time", heading.GetTime(), -1},
            {"Color", "", static_cast<float>(scene.GetColorValue())},
            {"Scene #", scene.GetSceneNumber(), -1},
            {"Page", scene.GetPage(), -1},
            {"Length", scene.GetLengthText(), -1}};
}

// `row` is the left side of the comparison and `other` the right one, although they are passed the
// other way round.
bool SceneLess(const QMDynamicTableFields& other, const QMDynamicTableFields& row, const std::string& rawKey) {
    const std::string key = rawKey.empty() ? "Order" : rawKey;
    const auto byOrder = [&] { return ScanInt(FieldText(row, "Order")) < ScanInt(FieldText(other, "Order")); };
    // Page and scene number follow the script position instead of their own text. Positions are
    // compared as integers, so 9 comes before 10, which a text comparison would reverse.
    if (key == "Order" || key == "Page" || key == "Scene #") return byOrder();
    if (key == "Color") {
        const float a = FieldImage(row, key);
        const float b = FieldImage(other, key);
        return a == b ? byOrder() : a < b;
    }
    const std::string a = FieldText(row, key);
    const std::string b = FieldText(other, key);
    if (a == b) return byOrder();
    // Lengths are compared by parsed value, since their texts need not sort by size.
    if (key == "Length") return ParseSceneLength(a) < ParseSceneLength(b);
    const int c = CompareNoCase(a, b);
    return c == 0 ? byOrder() : c < 0;
}

// Finds the row by equivalence under the current sort, not by comparing all fields. `rows` must
// not be empty, because the key borrows the first row's delegate; SceneRowForMessage checks this
// before calling.
int32_t FindDisplayRow(const QMDynamicTableRows& rows, const QMDynamicTableFields& probe, QMDynamicTable& table) {
    if (probe.empty()) return -1;
    const QMDynamicTableRow key{probe, &table, rows.begin()->delegate};
    const auto it = rows.find(key);
    if (it == rows.end()) return -1;
    const auto front = static_cast<int32_t>(std::distance(rows.begin(), it));
    // The set is kept in ascending order and a descending table shows it from the back: with 10
    // rows, the row at 3 from the front is displayed at 10 - 1 - 3 = 6.
    return table.IsSortAscending() ? front : static_cast<int32_t>(rows.size()) - 1 - front;
}

// ---- the delegate ----

int32_t QMSceneDynamicTableDelegate::GetColumnAlignment(const std::string& key) const {
    return key == "Length" ? 2 : QMDynamicUserPrefsTableDelegate::GetColumnAlignment(key);
}

int32_t QMSceneDynamicTableDelegate::GetColumnKind(const std::string& key) const {
    return key == "Length" ? 2 : QMDynamicUserPrefsTableDelegate::GetColumnKind(key);
}

std::vector<QMDynamicTableColumn> QMSceneDynamicTableDelegate::GetAllColumns() {
    std::vector<QMDynamicTableColumn> columns;
    for (const char* key : kSceneColumns) columns.push_back(MakeColumn(key));
    return columns;
}

std::vector<QMDynamicTableColumn> QMSceneDynamicTableDelegate::GetDefaultColumns(QMScript*) {
    std::vector<QMDynamicTableColumn> columns;
    for (const char* key : {"Order", "Title", "Location", "Color", "Page"}) columns.push_back(MakeColumn(key));
    return columns;
}

bool QMSceneDynamicTableDelegate::LessThan(const QMDynamicTableFields& other, const QMDynamicTableFields& row,
                                           const std::string& key) const {
    return SceneLess(other, row, key);
}

int32_t QMSceneDynamicTableDelegate::GetRowCount(QMScript* script) {
    return script == nullptr ? 0 : script->GetSceneCount();
}

std::string QMSceneDynamicTableDelegate::SearchText(const QMScene& scene, const QMDynamicTableFields& fields) {
    // The separator byte keeps a filter from matching across two texts: position "1" and scene
    // number "2" would otherwise be found by "12".
    const char sep = static_cast<char>(0xC8);
    std::string text = FieldText(fields, "Order");
    for (const std::string& piece : {FieldText(fields, "Scene #"), scene.GetHeadingText(), FieldText(fields, "Title"),
                                     FieldText(fields, "Page"), FieldText(fields, "Length"), scene.GetSummary()})
        text += sep + piece;
    return text;
}

// Only the searched text is lower-cased here, so `filter` must come in lower case. An empty filter
// matches anything.
bool QMSceneDynamicTableDelegate::MatchesFilter(const std::string& filter, const std::string& searchText) {
    return filter.empty() || LowerText(searchText).find(filter) != std::string::npos;
}

QMDynamicTableFields QMSceneDynamicTableDelegate::MakeRow(int32_t index, QMScript* script, QMDynamicTable& table) {
    if (script == nullptr) return {};
    const QMScene scene = script->GetScene(index);
    if (!scene.IsValid()) return {};
    // The row's own texts serve the filter too: a scene's length is
    // measured once.
    QMDynamicTableFields fields = MakeSceneFields(scene, script->FindScene(scene), script->GetText());
    const std::string filter = table.GetFilterText();
    // Without a filter the search text, which includes the scene's summary, is not built at all.
    if (!filter.empty() && !MatchesFilter(filter, SearchText(scene, fields))) return {};
    return fields;
}

void QMSceneDynamicTableDelegate::OnDoubleClick(const QMDynamicTableFields& fields, const QMDynamicTableColumn&) {
    QMNotificationCenter::Instance()->PostMessage(
        QMNotification(QMNavigateSceneMessage(ScanInt(FieldText(fields, "Order")) - 1), nullptr));
}

void QMSceneDynamicTableDelegate::OnClick(const QMDynamicTableFields& fields, const QMDynamicTableColumn&) {
    QMNotificationCenter::Instance()->PostMessage(
        QMNotification(QMSelectSceneMessage(ScanInt(FieldText(fields, "Order")) - 1), nullptr));
}

int32_t SceneIndexForMessage(const QMNotification& notification, QMScript& script) {
    if (const auto* select = dynamic_cast<const QMSelectSceneMessage*>(notification.GetMessage()))
        return select->GetSceneIndex();
    // The active pane's current scene: the last card or row selected, the
    // scene of the caret.
    if (const QMScriptPaneInterface* pane = QMScriptPaneInterface::ActivePaneFor(script))
        return pane->GetCurrentSceneIndex();
    return script.GetCurrentSceneIndex();
}

// `delegate` must accept a scene index in MakeRow, as the index from the message is handed
// straight to it. A scene that the filter leaves out gives an empty row and so -1, which clears
// the selection.
int32_t SceneRowForMessage(QMDynamicTableDelegate& delegate, const QMDynamicTableRows& rows,
                           const QMNotification& notification, QMDynamicTable& table) {
    QMScript* script = table.GetScript();
    if (script == nullptr) return -2;
    const int32_t index = SceneIndexForMessage(notification, *script);
    if (index < 0 || rows.empty()) return -1;
    return FindDisplayRow(rows, delegate.MakeRow(index, script, table), table);
}

int32_t QMSceneDynamicTableDelegate::GetRowForMessage(const QMDynamicTableRows& rows,
                                                      const QMNotification& notification, QMDynamicTable& table) {
    return SceneRowForMessage(*this, rows, notification, table);
}
