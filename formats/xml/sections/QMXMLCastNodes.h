#pragma once

// The voices of reading aloud, two direct children of the root read in
// this order (the cast names its actors):
//
//   <Actors>
//     <Actor Name="Man 1" MacVoice="" WinVoice="Mike" Speed="Medium" Pitch="Normal"/>
//   </Actors>
//   <Cast>
//     <Narrator Actor="Man 1"><Element Type="Shot"/></Narrator>
//     <Member Character="ELSA" Actor="Woman 1"/>
//   </Cast>
//
// "Actors": each actor's name, its two voices (the other platform's, then
// this one's speech-engine voice, each under the name the engine lists),
// speed and pitch by name (an unknown name reads as "Medium" or "Normal";
// gender and age are not carried and read as their defaults). An actor
// without a name, or named exactly as one read before, is passed over;
// with the element present the list is replaced, also by an empty one.
//
// "Cast": the narrator's actor, the element types of the narrator's set
// (written in the element list's order) and the actor of every character
// of the script's cast (its Typefill Characters list). Members never add
// characters: each names a character of the cast and an actor, both
// matched without regard to letter case, else it changes nothing. Before
// anything else, also without the element, every character of the cast
// gets the first actor when there is one. A narrator whose actor is not
// an actor of the script gets "Man 1"; a narrator without "Element"
// children gets a set of one empty name. An empty actor, the narrator's
// or a member's, is read as none, so that a script saved without one
// opens as it was saved.

#include "QMXMLSection.h"

class QMElementList;
class QMSPTextData;

class QMXMLActorsNode : public QMXMLSection {
public:
    explicit QMXMLActorsNode(QMSPTextData& data) : fData(data) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMSPTextData& fData;
};

class QMXMLCastNode : public QMXMLSection {
public:
    QMXMLCastNode(QMSPTextData& data, const QMElementList& elements) : fData(data), fElements(elements) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    void ReadNarrator(QMXMLCursor& cursor);
    void ReadMembers(QMXMLCursor& cursor);

    QMSPTextData& fData;
    const QMElementList& fElements;
};
