/*
 * Carries the cast list's order, the highlighted characters and the navigator's columns between a
 * script and its file. The highlights live in the text data, the rest in the script. In each
 * section a missing element ends the read at once and leaves the current values alone, while a
 * present one replaces the whole list, even with an empty one. Lists are gathered in a local
 * reader first and handed over when complete.
 */
#include "QMXMLCharacterNodes.h"

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLValues.h"

namespace {

// The sort options 0, 1 and 2 by name.
constexpr std::array<std::string_view, 3> kSortOptions = {"Alphabetical", "Order of appearance in each scene",
                                                          "Custom order"};
const QMColor kWhite(0xFFFF, 0xFFFF, 0xFFFF);

class HighlightReader : public QMXMLNamedCollectionReader {
public:
    using QMXMLNamedCollectionReader::QMXMLNamedCollectionReader;
    std::vector<QMCastHighlight> fEntries;

protected:
    void ReadNamedItem(QMXMLCursor& cursor, std::string name) override {
        const std::string color = cursor.GetAttribute("Color");
        // A text that IsColorText rejects, a missing colour for instance, becomes white, so the
        // entry is kept instead of being passed over.
        fEntries.push_back({std::move(name), IsColorText(color) ? ParseColor(color) : kWhite,
                            ParseYesNo(cursor.GetAttribute("Visible"), false)});
    }
};

class ColumnReader : public QMXMLCollectionReader {
public:
    using QMXMLCollectionReader::QMXMLCollectionReader;
    void ReadItem() override {
        QMXMLCursor& cursor = GetCursor();
        std::string name = cursor.GetText();
        std::string userType = cursor.GetAttribute("UserType");
        // A column is known by its name and user type together: the same name with user types "A"
        // and "B" makes two columns, while a second one with "A" is passed over. The key takes
        // copies, which leaves both strings free to be moved into the column below.
        if (name.empty() || !fKeys.emplace(name, userType).second) {
            PassOver();
            return;
        }
        fColumns.push_back({std::move(userType), cursor.GetIntAttribute("Width"), std::move(name)});
    }
    std::vector<QMCastColumn> fColumns;

private:
    std::set<std::pair<std::string, std::string>> fKeys;
};

}  // namespace

void QMXMLCastListNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "CastList");
    const int32_t option = fScript.GetCastSortOption();
    // Keeps the index inside the table: 2 writes "Custom order", while a value such as 7 or -1
    // falls back to entry 0, "Alphabetical".
    cursor.SetAttribute("SortOption", kSortOptions[option == 1 || option == 2 ? size_t(option) : 0]);
    // Written whatever the sort option is, so a custom order is kept while another sort is in use.
    const QMXMLNewNode order(cursor, "CustomOrder");
    for (const std::string& name : fScript.GetCustomCastOrder()) {
        const QMXMLNewNode item(cursor, "Character");
        cursor.AppendText(name);
    }
}

void QMXMLCastListNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "CastList");
    if (!node.Exists()) return;
    const std::string option = cursor.GetAttribute("SortOption");
    int32_t sort = 0;
    // Starts at 1 because 0 is already the result for "Alphabetical" and for a missing or unknown
    // text. "Custom order" matches at i = 2 and gives 2.
    for (size_t i = 1; i < kSortOptions.size(); ++i)
        if (option == kSortOptions[i]) sort = static_cast<int32_t>(i);
    fScript.SetCastSortOption(sort);
    std::vector<std::string> names;
    // Declared after the outer node and so destroyed before it: the cursor leaves "CustomOrder"
    // first, then "CastList".
    const QMXMLReadNode order(cursor, "CustomOrder");
    if (order.Exists()) {
        QMXMLStringVectorCollectionReader reader(cursor);
        reader.ReadCollection("Character");
        names = reader.GetStrings();
    }
    // Also runs when "CustomOrder" is missing; the script's custom order is then emptied, not
    // kept.
    fScript.SetCustomCastOrder(std::move(names));
}

void QMXMLCharacterHighlightingNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "CharacterHighlighting");
    for (const QMCastHighlight& entry : fData.GetCastHighlights()) {
        const QMXMLNewNode item(cursor, "Character");
        cursor.SetAttribute("Name", entry.name);
        cursor.SetAttribute("Color", FormatColor(entry.color));
        cursor.SetAttribute("Visible", FormatYesNo(entry.visible));
    }
}

void QMXMLCharacterHighlightingNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "CharacterHighlighting");
    if (!node.Exists()) return;
    HighlightReader reader(cursor);
    reader.ReadCollection("Character");
    fData.GetCastHighlights() = std::move(reader.fEntries);
    reader.LogPassedOver("highlighted characters without a name or named twice were");
}

void QMXMLCharacterNavigatorNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "CharacterNavigatorPreferences");
    cursor.SetAttribute("SortColumn", fScript.GetCastSortColumn());
    cursor.SetAttribute("IsSortAscending", FormatYesNo(fScript.IsCastSortAscending()));
    for (const QMCastColumn& column : fScript.GetCastColumns()) {
        const QMXMLNewNode item(cursor, "Column");
        cursor.SetIntAttribute("Width", column.width);
        cursor.AppendText(column.columnType);
        if (!column.userType.empty()) cursor.SetAttribute("UserType", column.userType);
    }
}

void QMXMLCharacterNavigatorNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "CharacterNavigatorPreferences");
    if (!node.Exists()) return;
    // Tests for presence, not for content: a missing attribute keeps the script's sort column,
    // while an empty one replaces it.
    if (cursor.HasAttribute("SortColumn")) fScript.SetCastSortColumn(cursor.GetAttribute("SortColumn"));
    const std::string ascending = cursor.GetAttribute("IsSortAscending");
    // Text that is neither yes nor no leaves the current direction as it is, instead of counting
    // as descending.
    if (IsYesOrNo(ascending)) fScript.SetCastSortAscending(ascending == "Yes");
    ColumnReader reader(cursor);
    reader.ReadCollection("Column");
    // Unlike the two sort values above, the columns have no fallback to the current ones: an
    // element without "Column" children leaves the script with an empty list.
    fScript.SetCastColumns(std::move(reader.fColumns));
    reader.LogPassedOver("navigator columns without a name or given twice were");
}
