#pragma once

// "DeletedText": where revision tracking removed text, one
// "DeletedTextLocation" per place:
//
//   <DeletedText>
//     <DeletedTextLocation RevisionID="2" Offset="118"/>
//   </DeletedText>
//
// Written only when there is a place. Reading replaces the places by the
// file's; a place without a revision ID or offset of 0 or more, or past
// the end of the text, is dropped. A revision ID that names none of the
// script's sets (while it has sets) reads as no set (-1). Without the
// element the places stay as they were.

#include <cstdint>

#include "QMXMLSection.h"

class QMDeletionMgr;
class QMRevisionMgr;

class QMXMLDeletedTextSection : public QMXMLSection {
public:
    // Offsets up to `textLength` are accepted; revision IDs are checked
    // against `revisions`, read before.
    QMXMLDeletedTextSection(QMDeletionMgr& deletions, const QMRevisionMgr& revisions, int32_t textLength)
        : fDeletions(deletions), fRevisions(revisions), fTextLength(textLength) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMDeletionMgr& fDeletions;
    const QMRevisionMgr& fRevisions;
    int32_t fTextLength;
};
