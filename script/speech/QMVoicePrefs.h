#pragma once

// The reading-aloud settings of a script: the upper-case names of the
// element types whose paragraphs are not read, and the narrator, whose
// actor reads every paragraph that no character speaks. A new one skips
// nothing and its narrator has no name and no actor.
//
// Its record is a set record (one member per skipped name, each off) and
// then the narrator's character record. Reading takes the members that
// are off; a member that is on names nothing skipped.

#include <set>
#include <string>

#include "QMCharacter.h"
#include "QMStreamObject.h"

class QMVoicePrefs : public QMStreamObject {
public:
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    std::set<std::string> GetSkippedElements() const { return fSkipped; }
    void SetSkippedElements(std::set<std::string> names) { fSkipped = std::move(names); }
    QMCharacter GetNarrator() const { return fNarrator; }
    void SetNarrator(const QMCharacter& narrator) { fNarrator = narrator; }

private:
    std::set<std::string> fSkipped;
    QMCharacter fNarrator;
};
