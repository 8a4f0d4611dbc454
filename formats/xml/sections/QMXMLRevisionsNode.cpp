/*
 * Saves the revision sets and display settings of a revision manager as XML and loads them back.
 * Reading first refills the manager's own list of sets, then applies the settings, because the
 * file names the active set by ID while the manager wants its index in the new list. An unusable
 * value gets a fallback of its own instead of stopping the read, but a set with an unusable ID is
 * skipped entirely.
 */
#include "QMXMLRevisionsNode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "QMRevisionMgr.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLParagraphAttributes.h"
#include "QMXMLValues.h"

namespace {

// The position of each word is its QMRevisionsShown value, as both functions below cast between
// the two. Reordering the words or the enum alone would change the meaning of saved files.
constexpr std::array<std::string_view, 3> kShownWords = {"Active", "Last", "All"};
constexpr std::string_view kDefaultName = "Revision";
constexpr std::string_view kDefaultMark = "*";
const QMColor kRed(0xFFFF, 0, 0);

std::string FormatShown(const QMRevisionMgr& revisions) {
    // The cast to an unsigned type lets the single bounds check below also catch a negative value,
    // which would become a very large one.
    const auto shown = static_cast<size_t>(revisions.GetRevisionsShown());
    if (shown < kShownWords.size()) return std::string(kShownWords[shown]);
    return std::string(revisions.GetShowAllSets() || revisions.GetShowAllMarks() ? "All" : "Active");
}

// An exact word; anything else follows the show flags just read.
QMRevisionsShown ParseShown(std::string_view text, const QMRevisionMgr& revisions) {
    // Letter case counts here: "last" is not "Last", so with both show flags off it reads as
    // kActive.
    for (size_t i = 0; i < kShownWords.size(); ++i)
        if (text == kShownWords[i]) return static_cast<QMRevisionsShown>(i);
    return revisions.GetShowAllSets() || revisions.GetShowAllMarks() ? QMRevisionsShown::kAll
                                                                     : QMRevisionsShown::kActive;
}

void WriteSet(QMXMLCursor& cursor, const QMRevisionObject& set) {
    const QMXMLNewNode node(cursor, "Revision");
    cursor.SetIntAttribute("ID", set.GetID());
    cursor.SetAttribute("Name", set.GetName());
    cursor.SetAttribute("PageColor", FormatColor(set.GetPageColor()));
    cursor.SetAttribute("Color", FormatColor(set.GetColor()));
    cursor.SetAttribute("Style", FormatStyles(static_cast<int32_t>(set.GetStyle())));
    cursor.SetAttribute("Mark", set.GetMark());
    cursor.SetAttribute("FullRevision", FormatYesNo(set.IsFullRevision()));
}

std::string OrDefault(std::string text, std::string_view fallback) {
    return text.empty() ? std::string(fallback) : text;
}

// One "Revision" into a new set; constructing the reader empties the list,
// so the file's sets replace the script's.
class RevisionSetReader : public QMXMLCollectionReader {
public:
    RevisionSetReader(QMXMLCursor& cursor, QMRevisionMgr& revisions)
        : QMXMLCollectionReader(cursor), fSets(revisions.GetRevisionSets()) {
        // The reference is to the manager's own vector, so the script's sets are gone from this
        // point, even if the file then supplies none.
        fSets.clear();
    }

    void ReadItem() override {
        QMXMLCursor& cursor = GetCursor();
        const int32_t id = cursor.GetIntAttribute("ID");
        // The list began empty, so this compares only with sets already accepted from this file.
        // With IDs 1, 2, 2 and 0 the result is set 1 and the first set 2. Unique IDs keep the
        // later lookup of "ActiveSet" unambiguous.
        const bool known = std::ranges::any_of(fSets, [id](const QMRevisionObject& s) { return s.GetID() == id; });
        if (id <= 0 || known) return;
        QMRevisionObject set;
        set.SetID(id);
        set.SetName(OrDefault(cursor.GetAttribute("Name"), kDefaultName));
        const std::string page = cursor.GetAttribute("PageColor");
        const QMColor pageColor = ParseColor(page);
        // The name must be set before this, since the fallback reads it. A set without a name is
        // called "Revision" by now, which holds no colour word and so gets the first page colour.
        // The parsed colour is used only once the text is known to be a colour.
        set.SetPageColor(IsColorText(page) && QMRevisionObject::IsValidPageColor(pageColor)
                             ? pageColor
                             : PageColorFromName(set.GetName()));
        const std::string color = cursor.GetAttribute("Color");
        // Unlike the page colour, this one is not limited to a fixed palette: whatever passes as
        // colour text is taken.
        set.SetColor(IsColorText(color) ? ParseColor(color) : kRed);
        set.SetStyle(static_cast<uint32_t>(ParseStyles(cursor.GetAttribute("Style"))));
        set.SetMark(OrDefault(cursor.GetAttribute("Mark"), kDefaultMark));
        set.SetFullRevision(ParseYesNo(cursor.GetAttribute("FullRevision"), false));
        fSets.push_back(set);
    }

private:
    std::vector<QMRevisionObject>& fSets;
};

}  // namespace

QMColor PageColorFromName(const std::string& name) {
    // The words in the order they are tried, each with its page colour.
    static constexpr std::array<std::string_view, 9> kWords = {"blue",      "pink", "yellow", "green", "goldenrod",
                                                               "buff",      "salmon", "cherry", "tan"};
    std::string lower(name);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Entry 0 of the colour table is the fallback, so word i belongs to entry i + 1: "goldenrod"
    // is word 4 and takes entry 5. The earliest word in the list wins, not the earliest in the
    // name, so "Pink over Blue" is blue. Parts of words count too: "Titan" contains "tan".
    for (size_t i = 0; i < kWords.size(); ++i)
        if (lower.find(kWords[i]) != std::string::npos) return kQMRevisionPageColors[i + 1];
    return kQMRevisionPageColors[0];
}

void QMXMLRevisionsNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "Revisions");
    // Asking for the active set first repairs it, so the ID written always
    // names a set (an empty list gets its default set).
    const int32_t activeID = fRevisions.GetActiveRevision().GetID();
    cursor.SetAttribute("RevisionMode", FormatYesNo(fRevisions.GetRevisionMode()));
    cursor.SetAttribute("ShowPageColor", FormatYesNo(fRevisions.GetShowPageColor()));
    cursor.SetIntAttribute("ActiveSet", activeID);
    // The manager holds the location in points and the file holds inches: 558 points are 7.75
    // inches.
    cursor.SetAttribute("Location", FormatPointsAsInches(fRevisions.GetMarkLocation()));
    cursor.SetAttribute("ShowAllSets", FormatYesNo(fRevisions.GetShowAllSets()));
    cursor.SetAttribute("ShowAllMarks", FormatYesNo(fRevisions.GetShowAllMarks()));
    cursor.SetAttribute("RevisionsShown", FormatShown(fRevisions));
    // Runs after the active set was asked for, so a default set added by that repair is written as
    // well.
    for (const QMRevisionObject& set : fRevisions.GetRevisionSets()) WriteSet(cursor, set);
}

void QMXMLRevisionsNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "Revisions");
    if (!node.Exists()) return;
    ReadSets(cursor);
    ReadSettings(cursor);
}

void QMXMLRevisionsNode::ReadSets(QMXMLCursor& cursor) {
    RevisionSetReader reader(cursor, fRevisions);
    reader.ReadCollection("Revision");
}

// The show flags come before "RevisionsShown", which falls back on them,
// and the sets before "ActiveSet", which is looked up among them.
void QMXMLRevisionsNode::ReadSettings(QMXMLCursor& cursor) {
    fRevisions.SetShowAllSets(ParseYesNo(cursor.GetAttribute("ShowAllSets"), false));
    fRevisions.SetShowAllMarks(ParseYesNo(cursor.GetAttribute("ShowAllMarks"), false));
    fRevisions.SetRevisionsShown(ParseShown(cursor.GetAttribute("RevisionsShown"), fRevisions));
    const bool mode = ParseYesNo(cursor.GetAttribute("RevisionMode"), false);
    fRevisions.SetRevisionMode(mode);
    // A file without "ShowPageColor" follows the revision mode just read: page colours are shown
    // when the mode is on.
    fRevisions.SetShowPageColor(ParseYesNo(cursor.GetAttribute("ShowPageColor"), mode));
    // An ID that names no set is no index: the first set is active.
    const int32_t index = fRevisions.IndexOfID(cursor.GetIntAttribute("ActiveSet"));
    // With sets 3 and 5 in the list, an "ActiveSet" of 5 gives index 1, and 4 is not found and
    // gives 0. Index 0 is also set when the list is empty.
    fRevisions.SetActiveSetIndex(index < 0 ? 0 : index);
    int32_t location = 0;
    // The sign is tested only after a successful parse. A location of 0 is accepted.
    if (!ParseLengthAsPoints(cursor.GetAttribute("Location"), location) || location < 0)
        location = QMRevisionMgr::kDefaultMarkLocation;
    fRevisions.SetMarkLocation(location);
}
