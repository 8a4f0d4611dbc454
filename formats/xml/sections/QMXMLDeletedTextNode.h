#pragma once

// "DeletedText": where revision tracking removed text, one
// "DeletedTextLocation" per place:
//
//   <DeletedText>
//     <DeletedTextLocation RevisionID="2" Offset="118"/>
//   </DeletedText>
//
// Written only when there is a place. Reading replaces the places by the
// file's; a place without a revision ID of 0 or more (or -1, no set) or
// an offset of 0 or more, or past the end of the text, is dropped. A
// revision ID that names none of the script's sets is kept as it is, so
// that the place is written back as it came. Without the element the
// places stay as they were.

#include <cstdint>

#include "QMXMLSection.h"

class QMDeletionMgr;

class QMXMLDeletedTextNode : public QMXMLSection {
public:
    // Offsets up to `textLength` are accepted.
    QMXMLDeletedTextNode(QMDeletionMgr& deletions, int32_t textLength)
        : fDeletions(deletions), fTextLength(textLength) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMDeletionMgr& fDeletions;
    int32_t fTextLength;
};
