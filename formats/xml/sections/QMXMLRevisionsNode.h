#pragma once

// "Revisions": the script's revision sets and how revisions are shown.
//
//   <Revisions RevisionMode="Yes" ShowPageColor="No" ActiveSet="2" Location="7.75"
//              ShowAllSets="No" ShowAllMarks="No" RevisionsShown="Active">
//     <Revision ID="1" Name="Blue Revision" PageColor="#C6C6EDEDFEFE" Color="#FFFF00000000"
//               Style="Underline" Mark="*" FullRevision="No"/>
//   </Revisions>
//
// Reading replaces the sets by the file's: a "Revision" whose ID is not
// above 0, or repeats one read before, is dropped. A page colour that is
// not one of the ten is chosen from the set's name ("Pink Pages" is pink),
// so that files from other tools keep their paper. Without the element
// the sets and settings stay as they were.

#include <string>

#include "QMColor.h"
#include "QMXMLSection.h"

class QMRevisionMgr;

class QMXMLRevisionsNode : public QMXMLSection {
public:
    explicit QMXMLRevisionsNode(QMRevisionMgr& revisions) : fRevisions(revisions) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    void ReadSets(QMXMLCursor& cursor);
    void ReadSettings(QMXMLCursor& cursor);

    QMRevisionMgr& fRevisions;
};

// The page colour a set's name asks for: the first of the colour words
// blue, pink, yellow, green, goldenrod, buff, salmon, cherry and tan found
// anywhere in it, in any letter case; white when none is.
QMColor PageColorFromName(const std::string& name);
