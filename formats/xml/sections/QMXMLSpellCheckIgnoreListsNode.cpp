/*
 * Stores a text's ignored ranges and ignored words as two sibling lists and loads them back. Each
 * list is first collected in a reader and then handed to the spelling data in one call, so it
 * replaces the old list as a whole.
 */
#include "QMXMLSpellCheckIgnoreListsNode.h"

#include <vector>

#include "QMSpellCheckDocData.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"

namespace {

// The "Range" items that name a stretch of text; the others are dropped
// (a missing or unreadable value reads as -1).
class IgnoredRangeReader : public QMXMLCollectionReader {
public:
    using QMXMLCollectionReader::QMXMLCollectionReader;
    void ReadItem() override {
        const int32_t start = GetCursor().GetIntAttribute("Start");
        const int32_t end = GetCursor().GetIntAttribute("End");
        // An absent End reads as -1 and fails the second test; Start="4" End="4" covers no text
        // and fails it too.
        if (start >= 0 && start < end) fRanges.emplace_back(start, end);
    }
    // Moves the ranges out, so call it once, after ReadCollection has filled them.
    std::vector<QMGenericRange<int>> TakeRanges() { return std::move(fRanges); }

private:
    std::vector<QMGenericRange<int>> fRanges;
};

}  // namespace

void QMXMLSpellCheckIgnoreListsNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "SpellCheckIgnoreLists");
    {
        // The inner scope closes this element before "IgnoredWords" opens; otherwise the words
        // would be nested inside the ranges.
        const QMXMLNewNode ranges(cursor, "IgnoredRanges");
        for (const QMGenericRange<int>& range : fData.GetIgnoredRanges()) {
            const QMXMLNewNode item(cursor, "Range");
            cursor.SetIntAttribute("Start", range.GetStart());
            cursor.SetIntAttribute("End", range.GetEnd());
        }
    }
    const QMXMLNewNode words(cursor, "IgnoredWords");
    for (const std::string& word : fData.GetIgnoredWords()) {
        if (word.empty()) continue;
        const QMXMLNewNode item(cursor, "Word");
        cursor.AppendText(word);
    }
}

void QMXMLSpellCheckIgnoreListsNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "SpellCheckIgnoreLists");
    if (!node.Exists()) return;
    {
        const QMXMLReadNode ranges(cursor, "IgnoredRanges");
        if (ranges.Exists()) {
            IgnoredRangeReader reader(cursor);
            reader.ReadCollection("Range");
            // Runs also for an element without usable items, which therefore empties the list,
            // unlike a missing element.
            fData.SetIgnoredRanges(reader.TakeRanges());
        }
    }
    const QMXMLReadNode words(cursor, "IgnoredWords");
    if (!words.Exists()) return;
    QMXMLStringVectorCollectionReader reader(cursor);
    reader.ReadCollection("Word");
    fData.SetIgnoredWords({reader.GetStrings().begin(), reader.GetStrings().end()});
}
