/*
 * Saves and restores the Typefill lists of a script along with two separators. One pair of
 * templates serves all the lists, whatever their entry type. The separators are attributes of two
 * list elements, so they are handled in a second pass that visits those elements again. On
 * writing, that pass depends on the lists being there already.
 */
#include "QMXMLTypefillListsNode.h"

#include <string>
#include <vector>

#include "QMLog.h"
#include "QMSPTextData.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"

namespace {

constexpr const char* kSeparator = "Separator";

// Characters and the name lists are walked alike: each list is a vector of
// name objects, and an entry read is made from its name alone.
template <class Entry>
void WriteList(QMXMLCursor& cursor, const char* listName, const char* itemName, const std::vector<Entry>& list) {
    const QMXMLNewNode node(cursor, listName);
    for (const Entry& entry : list) {
        const QMXMLNewNode item(cursor, itemName);
        cursor.AppendText(entry.GetNameRef());
    }
}

// The items' names in document order; empty ones are counted, not kept.
class NameItemReader : public QMXMLCollectionReader {
public:
    using QMXMLCollectionReader::QMXMLCollectionReader;
    // Called for the items ReadCollection finds; the count of empty ones feeds the warning in
    // ReadList.
    void ReadItem() override {
        std::string name = GetCursor().GetText();
        if (name.empty()) ++fEmpty;
        else fNames.push_back(std::move(name));
    }
    std::vector<std::string> fNames;
    int32_t fEmpty = 0;
};

// Replaces the list with the element's items. For example, INT, an empty item and EXT give two
// entries and a warning that counts 1.
template <class Entry>
void ReadList(QMXMLCursor& cursor, const char* listName, const char* itemName, std::vector<Entry>& list) {
    // Clearing comes before the check for the element, so a missing list element leaves an empty
    // list and not the old entries.
    list.clear();
    const QMXMLReadNode node(cursor, listName);
    if (!node.Exists()) return;
    NameItemReader reader(cursor);
    reader.ReadCollection(itemName);
    list.reserve(reader.fNames.size());
    // Each entry is constructed from its name alone, so an Entry type needs a constructor that
    // takes a string.
    for (std::string& name : reader.fNames) list.emplace_back(std::move(name));
    if (reader.fEmpty > 0)
        QMLog::Warning(std::string("Typefill: ") + std::to_string(reader.fEmpty) + " empty \"" + itemName +
                       "\" entries were passed over");
}

// Adds the separator to a list element that WriteList has already closed. If there is no such
// element, nothing is written.
void WriteSeparator(QMXMLCursor& cursor, const char* listName, const std::string& separator) {
    if (!cursor.EnterChild(listName)) return;
    cursor.SetAttribute(kSeparator, separator);
    // Returns to "Typefill", where the next EnterChild looks for its list.
    cursor.GoToParent();
}

// An absent element and an absent attribute both end as an empty separator.
std::string ReadSeparator(QMXMLCursor& cursor, const char* listName) {
    const QMXMLReadNode node(cursor, listName);
    return node.Exists() ? cursor.GetAttribute(kSeparator) : std::string();
}

}  // namespace

void QMXMLTypefillListsNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "Typefill");
    WriteList(cursor, "Characters", "Character", fData.GetTypefillCharacters());
    WriteList(cursor, "Extensions", "Extension", fData.GetTypefillExtensions());
    WriteList(cursor, "SceneIntros", "SceneIntro", fData.GetTypefillSceneIntros());
    WriteList(cursor, "Locations", "Location", fData.GetTypefillLocations());
    WriteList(cursor, "TimesOfDay", "TimeOfDay", fData.GetTypefillTimesOfDay());
    WriteList(cursor, "Transitions", "Transition", fData.GetTypefillTransitions());
    // These calls must stay below the WriteList calls that create their elements.
    WriteSeparator(cursor, "SceneIntros", fData.GetSceneIntroSeparator());
    WriteSeparator(cursor, "TimesOfDay", fData.GetTimeOfDaySeparator());
}

void QMXMLTypefillListsNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "Typefill");
    // Leaves before any ReadList call, because each of those would clear its list.
    if (!node.Exists()) return;
    ReadList(cursor, "Characters", "Character", fData.GetTypefillCharacters());
    ReadList(cursor, "Extensions", "Extension", fData.GetTypefillExtensions());
    ReadList(cursor, "SceneIntros", "SceneIntro", fData.GetTypefillSceneIntros());
    ReadList(cursor, "Locations", "Location", fData.GetTypefillLocations());
    ReadList(cursor, "TimesOfDay", "TimeOfDay", fData.GetTypefillTimesOfDay());
    ReadList(cursor, "Transitions", "Transition", fData.GetTypefillTransitions());
    // Set even when nothing was found, so an old separator does not outlive the lists it belonged
    // to.
    fData.SetSceneIntroSeparator(ReadSeparator(cursor, "SceneIntros"));
    fData.SetTimeOfDaySeparator(ReadSeparator(cursor, "TimesOfDay"));
}
