/*
 * Carries the places of removed text between the deletion manager and the XML tree. Read gathers
 * the places in a DeletionReader, which filters each one by its numbers and checks its revision ID
 * against the script's sets, and only then hands the manager the whole list. Because of that check
 * the sets must be filled before Read runs.
 */
#include "QMXMLDeletedTextSection.h"

#include <vector>

#include "QMDeletionMgr.h"
#include "QMRevisionMgr.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"

namespace {

constexpr int32_t kNoSet = -1;

class DeletionReader : public QMXMLCollectionReader {
public:
    DeletionReader(QMXMLCursor& cursor, const QMRevisionMgr& revisions, int32_t textLength)
        : QMXMLCollectionReader(cursor), fRevisions(revisions), fTextLength(textLength) {}

    void ReadItem() override {
        const int32_t id = GetCursor().GetIntAttribute("RevisionID");
        // An offset equal to the text length is kept: with 118 characters, 118 stands for a place
        // at the very end and 119 is dropped.
        const int32_t offset = GetCursor().GetIntAttribute("Offset");
        // A place past the end of the text would mark text that is not there.
        if (id < 0 || offset < 0 || offset > fTextLength) return;
        // With sets 1 and 2 read, a place of ID 7 keeps its offset but gets -1; with no sets read
        // it keeps 7.
        fRuns.emplace_back(offset, NamesASet(id) ? id : kNoSet);
    }

    const std::vector<QMDeletionRun>& GetRuns() const { return fRuns; }

private:
    // Without sets read there is nothing to check against: the default set
    // the script gets later may be the one meant.
    bool NamesASet(int32_t id) const {
        return fRevisions.GetRevisionSets().empty() || fRevisions.FindSetByID(id) != nullptr;
    }

    const QMRevisionMgr& fRevisions;
    int32_t fTextLength;
    std::vector<QMDeletionRun> fRuns;
};

}  // namespace

void QMXMLDeletedTextSection::Write(QMXMLCursor& cursor) {
    const std::vector<QMDeletionRun>& runs = fDeletions.GetDeletionRuns();
    if (runs.empty()) return;
    const QMXMLNewNode node(cursor, "DeletedText");
    for (const QMDeletionRun& run : runs) {
        const QMXMLNewNode place(cursor, "DeletedTextLocation");
        cursor.SetIntAttribute("RevisionID", run.GetRevisionID());
        cursor.SetIntAttribute("Offset", run.GetOffset());
    }
}

void QMXMLDeletedTextSection::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "DeletedText");
    if (!node.Exists()) return;
    DeletionReader reader(cursor, fRevisions, fTextLength);
    reader.ReadCollection("DeletedTextLocation");
    // An element without a usable place still gets here and clears the manager's list.
    fDeletions.SetDeletionRuns(reader.GetRuns());
}
