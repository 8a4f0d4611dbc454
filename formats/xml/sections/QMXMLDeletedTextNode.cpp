#include "QMXMLDeletedTextNode.h"

#include <vector>

#include "QMDeletionMgr.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"

namespace {

constexpr int32_t kNoSet = -1;

// The revision ID of a place: its own, also when the file has no set of
// that ID (the place is still a deletion, and is written back as it came);
// an explicit -1 is a place without a set. A missing or unreadable ID, or
// any other negative one, drops the place.
bool ReadRevisionID(QMXMLCursor& cursor, int32_t& id) {
    id = cursor.GetIntAttribute("RevisionID");
    if (id >= 0) return true;
    return id == kNoSet && cursor.GetAttribute("RevisionID").starts_with("-1");
}

class DeletionReader : public QMXMLCollectionReader {
public:
    DeletionReader(QMXMLCursor& cursor, int32_t textLength) : QMXMLCollectionReader(cursor), fTextLength(textLength) {}

    void ReadItem() override {
        int32_t id = kNoSet;
        if (!ReadRevisionID(GetCursor(), id)) return;
        const int32_t offset = GetCursor().GetIntAttribute("Offset");
        // A place past the end of the text would mark text that is not there.
        if (offset < 0 || offset > fTextLength) return;
        fRuns.emplace_back(offset, id);
    }

    const std::vector<QMDeletionRun>& GetRuns() const { return fRuns; }

private:
    int32_t fTextLength;
    std::vector<QMDeletionRun> fRuns;
};

}  // namespace

void QMXMLDeletedTextNode::Write(QMXMLCursor& cursor) {
    const std::vector<QMDeletionRun>& runs = fDeletions.GetDeletionRuns();
    if (runs.empty()) return;
    const QMXMLNewNode node(cursor, "DeletedText");
    for (const QMDeletionRun& run : runs) {
        const QMXMLNewNode place(cursor, "DeletedTextLocation");
        cursor.SetIntAttribute("RevisionID", run.GetRevisionID());
        cursor.SetIntAttribute("Offset", run.GetOffset());
    }
}

void QMXMLDeletedTextNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "DeletedText");
    if (!node.Exists()) return;
    DeletionReader reader(cursor, fTextLength);
    reader.ReadCollection("DeletedTextLocation");
    fDeletions.SetDeletionRuns(reader.GetRuns());
}
