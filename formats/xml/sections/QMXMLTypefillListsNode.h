#pragma once

// "Typefill": the script's six Typefill lists and the two separators of
// scene headings, a direct child of the root.
//
//   <Typefill>
//     <Characters><Character>ELSA</Character></Characters>
//     <Extensions><Extension>(V.O.)</Extension></Extensions>
//     <SceneIntros Separator=". "><SceneIntro>INT</SceneIntro></SceneIntros>
//     <Locations><Location>HARBOUR</Location></Locations>
//     <TimesOfDay Separator=" - "><TimeOfDay>NIGHT</TimeOfDay></TimesOfDay>
//     <Transitions><Transition>CUT TO:</Transition></Transitions>
//   </Typefill>
//
// Entries are written in list order and read as they stand: no sorting,
// no trimming, a name twice gives two entries; an empty item, or an item
// of another name, is passed over. With the element present every list
// is replaced (a missing list element empties its list, a missing
// separator is empty); without it the lists and separators stay as they
// were. Characters read have no speech actor ("Cast" gives them theirs).

#include "QMXMLSection.h"

class QMSPTextData;

class QMXMLTypefillListsNode : public QMXMLSection {
public:
    explicit QMXMLTypefillListsNode(QMSPTextData& data) : fData(data) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMSPTextData& fData;
};
