/*
 * Saves the locked pages of the page manager and rebuilds them from the file. On reading, a
 * LockedPageReader turns each element into a page run, skipping those whose position does not fit
 * the text, and the finished runs replace the manager's in one step. Labels are filled in last,
 * when the manager has its new runs.
 */
#include "QMXMLLockedPagesNode.h"

#include <optional>
#include <string>
#include <vector>

#include "QMLockedPageMgr.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"

namespace {

// Missing or empty: the default; no number: -1; below -1: 0.
int32_t ReadLevel(const QMXMLCursor& cursor, std::string_view name, int32_t missing) {
    // The text is tested before the number, because GetIntAttribute alone would not tell a missing
    // attribute from an unreadable one. So "" gives the default, "abc" gives -1 and "-5" gives 0.
    if (cursor.GetAttribute(name).empty()) return missing;
    const int32_t value = cursor.GetIntAttribute(name);
    return value < -1 ? 0 : value;
}

// The attribute as a whole decimal number; nothing for anything else.
std::optional<int32_t> ReadPosition(const QMXMLCursor& cursor) {
    const std::string text = cursor.GetAttribute("Position");
    if (text.empty()) return std::nullopt;
    try {
        size_t used = 0;
        const long value = std::stol(text, &used);
        // A long can be wider than 32 bits, so the range is checked before the cast would cut the
        // value.
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(value);
    } catch (const std::exception&) {
        // std::stol throws when the text does not begin with a number and when the number is too
        // large for a long; both count as no position.
        return std::nullopt;
    }
}

class LockedPageReader : public QMXMLCollectionReader {
public:
    LockedPageReader(QMXMLCursor& cursor, int32_t textLength) : QMXMLCollectionReader(cursor), fTextLength(textLength) {}

    void ReadItem() override {
        const QMXMLCursor& cursor = GetCursor();
        // A page that starts outside the text could never be laid out.
        const std::optional<int32_t> position = ReadPosition(cursor);
        if (!position || *position < 0 || *position > fTextLength) return;
        // The constructor takes the level index before the lock level, the reverse of the order in
        // which Write sets them. Both are plain integers, so a swap would compile unnoticed.
        QMPageRun run(*position, ReadLevel(cursor, "LevelIndex", 0), ReadLevel(cursor, "LockLevel", 0),
                      cursor.GetAttribute("PageNumber"));
        run.SetRevisionIDAtPageCreation(ReadLevel(cursor, "RevisionIDAtPageCreation", -1));
        fRuns.push_back(run);
    }

    // Moves the runs out, so it is meant to be called once, after the collection is read.
    std::vector<QMPageRun> TakeRuns() { return std::move(fRuns); }

private:
    int32_t fTextLength;
    std::vector<QMPageRun> fRuns;
};

}  // namespace

// The element is written even without locked pages; read back, that empty element clears the
// pages, where a missing one would keep them.
void QMXMLLockedPagesNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "LockedPages");
    for (const QMPageRun& run : fPages.GetPageRuns()) {
        const QMXMLNewNode page(cursor, "LockedPage");
        cursor.SetIntAttribute("Position", run.GetPosition());
        cursor.SetIntAttribute("LockLevel", run.GetLockLevel());
        cursor.SetIntAttribute("LevelIndex", run.GetLevelIndex());
        cursor.SetAttribute("PageNumber", run.GetPageNumber());
        if (run.GetRevisionIDAtPageCreation() >= 0)
            cursor.SetIntAttribute("RevisionIDAtPageCreation", run.GetRevisionIDAtPageCreation());
    }
}

void QMXMLLockedPagesNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "LockedPages");
    if (!node.Exists()) return;
    LockedPageReader reader(cursor, fTextLength);
    reader.ReadCollection("LockedPage");
    fPages.SetRuns(reader.TakeRuns());
    fPages.FillMissingLabels();
}
