/*
 * Reads and writes the tab stops of a paragraph as a list of child elements. On reading, the
 * collection reader gathers the usable items first, and the outer reader then appends them to the
 * current paragraph. Both directions share the kind table and the inch conversion used for
 * paragraph indents.
 */
#include "QMXMLTabStops.h"

#include <array>
#include <string_view>

#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLParagraphAttributes.h"
#include "QMXMLText.h"

namespace {

constexpr char kPosition[] = "Position";
constexpr char kType[] = "Type";
// Kinds 1 to 4; kind 0 (none) has no word.
constexpr std::array<std::string_view, 5> kKinds = {"", "Left", "Center", "Right", "Decimal"};

int32_t KindOf(std::string_view word) {
    // Starts at 1 so that a missing or empty type does not match the empty entry at index 0 and is
    // reported as 0, the kind that ReadItem drops.
    for (size_t kind = 1; kind < kKinds.size(); ++kind)
        if (kKinds[kind] == word) return int32_t(kind);
    return 0;
}

}  // namespace

void QMXMLTabStopsNodeReader::ReadBody() {
    QMXMLTabStopCollectionNodeReader items(GetCursor());
    items.Read();
    // Tab stops outside any paragraph have nowhere to go.
    QMXMLParagraphFormat* paragraph = GetFactory().GetCurrentParagraph();
    if (!paragraph) return;
    const std::vector<QMTabStop>& stops = items.GetTabStops();
    paragraph->tabStops.insert(paragraph->tabStops.end(), stops.begin(), stops.end());
}

void QMXMLTabStopCollectionNodeReader::ReadItem() {
    int32_t position = 0;
    const bool usable = ParseLengthAsPoints(GetCursor().GetAttribute(kPosition), position) && position >= 0;
    const int32_t kind = KindOf(GetCursor().GetAttribute(kType));
    if (usable && kind != 0) fTabStops.push_back(QMTabStop{position, kind, true});
}

void QMXMLTabStopsNodeWriter::Write() {
    for (const QMTabStop& stop : fTabStops) {
        // Made afresh for each stop: its scope ends with the loop body, so the next element
        // becomes a sibling, not a child.
        const QMXMLNewNode item(GetCursor(), "Tabstop");
        GetCursor().SetAttribute(kPosition, FormatPointsAsInches(stop.position));
        // A kind outside 1 to 4 gets an empty type, which also keeps the table index in range;
        // ReadItem drops such an item.
        GetCursor().SetAttribute(kType, stop.kind >= 1 && stop.kind <= 4 ? kKinds[size_t(stop.kind)] : "");
    }
}
