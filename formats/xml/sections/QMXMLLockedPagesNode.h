#pragma once

// "LockedPages": the locked pages of a production draft, one "LockedPage"
// per page in text order:
//
//   <LockedPages>
//     <LockedPage Position="0" LockLevel="0" LevelIndex="0" PageNumber="1"/>
//     <LockedPage Position="2210" LockLevel="1" LevelIndex="0" PageNumber="12A"
//                 RevisionIDAtPageCreation="2"/>
//   </LockedPages>
//
// The revision at page creation is written only when it names one (0 or
// more). Reading replaces the pages by the file's: a page whose position
// is missing, no number, negative or past the end of the text read so far
// is dropped; a level or revision below -1 reads as 0, one that is no
// number as -1; a page without a number gets the label of its place.
// Without the element the pages stay as they were.

#include <cstdint>

#include "QMXMLSection.h"

class QMLockedPageMgr;

class QMXMLLockedPagesNode : public QMXMLSection {
public:
    // Positions up to `textLength` are accepted.
    QMXMLLockedPagesNode(QMLockedPageMgr& pages, int32_t textLength) : fPages(pages), fTextLength(textLength) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMLockedPageMgr& fPages;
    int32_t fTextLength;
};
