/*
 * Reads and writes the actors and the cast that refers to them, both kept in fData. The actor list
 * is replaced first, and the cast is then checked against it, so the order of the two reads
 * matters. Each character starts with the first actor and the file's members override that; the
 * narrator is set apart from them, in the voice preferences. Actors and the narrator's actor are
 * matched by exact spelling, members through Upper.
 */
#include "QMXMLCastNodes.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QMElementList.h"
#include "QMSPTextData.h"
#include "QMTextToSpeechEngine.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"

namespace {

// The narrator's name, and the actor a narrator gets when the file names
// none of the script's actors.
constexpr const char* kNarratorName = "Narrator";
constexpr const char* kFallbackNarratorActor = "Man 1";

// Works byte by byte, so in the C locale only a to z change. The cast to unsigned char is needed
// because toupper is undefined for negative values other than EOF.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Names compare exactly: "Ann" and "ANN" are two actors.
class ActorReader : public QMXMLNamedCollectionReader {
public:
    using QMXMLNamedCollectionReader::QMXMLNamedCollectionReader;
    std::vector<QMActor> fActors;

protected:
    void ReadNamedItem(QMXMLCursor& cursor, std::string name) override {
        const QMVoiceSpec voice(QMTextToSpeechEngine::StoredName(cursor.GetAttribute("MacVoice")),
                                QMTextToSpeechEngine::StoredName(cursor.GetAttribute("WinVoice")),
                                QMRateFromName(cursor.GetAttribute("Speed")),
                                QMPitchFromName(cursor.GetAttribute("Pitch")), QMVoiceSpec::kDefaultGender,
                                QMVoiceSpec::kDefaultAge);
        fActors.emplace_back(std::move(name), voice);
    }
};

// The "Type" of every "Element" under "Narrator", upper-cased; empty ones
// are left out.
class NarratorElementReader : public QMXMLCollectionReader {
public:
    using QMXMLCollectionReader::QMXMLCollectionReader;
    void ReadItem() override {
        // Counted before the type is looked at, so an "Element" with an empty "Type" still counts:
        // the set then stays empty, whereas no "Element" at all gives a set of one empty name.
        ++fItems;
        const std::string type = GetCursor().GetAttribute("Type");
        if (!type.empty()) fTypes.insert(Upper(type));
    }
    std::set<std::string> fTypes;
    int32_t fItems = 0;
};

// Gives the named characters of the cast their actors. Characters and
// actors are found by their upper-cased names; the actor is kept as the
// file spells it.
class MemberReader : public QMXMLCollectionReader {
public:
    // The index is filled from the back so that earlier characters overwrite later ones: with
    // "Ann" at 0 and "ANN" at 2, the key "ANN" is first set to 2 and ends as 0.
    MemberReader(QMXMLCursor& cursor, std::vector<QMCharacter>& cast, const std::vector<QMActor>& actors)
        : QMXMLCollectionReader(cursor), fCast(cast) {
        for (const QMActor& actor : actors) fActors.insert(Upper(actor.GetNameRef()));
        // The first of equal names is the one found.
        for (size_t i = fCast.size(); i-- > 0;) fIndexes[Upper(fCast[i].GetNameRef())] = i;
    }
    void ReadItem() override {
        QMXMLCursor& cursor = GetCursor();
        const std::string actor = cursor.GetAttribute("Actor");
        const auto character = fIndexes.find(Upper(cursor.GetAttribute("Character")));
        // An empty actor is a character saved without one: it stays so.
        const bool known = actor.empty() || fActors.count(Upper(actor));
        // A member with an unknown actor leaves its character with the first actor, which
        // QMXMLCastNode::Read gave it beforehand.
        if (!known || character == fIndexes.end()) {
            PassOver();
            return;
        }
        // No record is kept of characters already seen, so when two members name the same
        // character the later one wins.
        fCast[character->second].SetActorName(actor);
    }

private:
    std::vector<QMCharacter>& fCast;
    std::unordered_set<std::string> fActors;
    // Positions in fCast by upper-cased name. They hold only while no character is added, removed
    // or moved, so the cast must not change during the read.
    std::unordered_map<std::string, size_t> fIndexes;
};

}  // namespace

void QMXMLActorsNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "Actors");
    for (const QMActor& actor : fData.GetActors()) {
        const QMXMLNewNode item(cursor, "Actor");
        const QMVoiceSpec voice = actor.GetVoiceSpec();
        cursor.SetAttribute("Name", actor.GetNameRef());
        // The cursor leaves out what XML cannot hold, as in every value.
        cursor.SetAttribute("MacVoice", QMTextToSpeechEngine::ListedName(voice.GetSecondVoice()));
        // Voices go out through ListedName and come back through StoredName in ActorReader, so a
        // change to one side needs its match on the other.
        cursor.SetAttribute("WinVoice", QMTextToSpeechEngine::ListedName(voice.GetVoiceId()));
        cursor.SetAttribute("Speed", QMRateName(voice.GetRate()));
        cursor.SetAttribute("Pitch", QMPitchName(voice.GetPitch()));
    }
}

void QMXMLActorsNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "Actors");
    if (!node.Exists()) return;
    ActorReader reader(cursor);
    reader.ReadCollection("Actor");
    // The list is replaced only after the whole run has been read, so an exception on the way
    // leaves the old actors in place.
    fData.GetActors() = std::move(reader.fActors);
    reader.LogPassedOver("\"Actor\" entries without a name or named twice were");
}

void QMXMLCastNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "Cast");
    const QMVoicePrefs& prefs = fData.GetVoicePrefs();
    {
        // This block must close before the members are written, or they would land inside
        // "Narrator" instead of directly under "Cast".
        const QMXMLNewNode narrator(cursor, "Narrator");
        cursor.SetAttribute("Actor", prefs.GetNarrator().GetActorName());
        const std::set<std::string> skipped = prefs.GetSkippedElements();
        for (const QMElement& element : fElements.GetElements()) {
            // The set holds upper-cased types, as NarratorElementReader stores them, so "Shot" is
            // looked up as "SHOT" but written as "Shot". A set of one empty name matches no named
            // element, writes nothing here and reads back as the same set.
            if (!skipped.count(Upper(element.GetName()))) continue;
            const QMXMLNewNode item(cursor, "Element");
            cursor.SetAttribute("Type", element.GetName());
        }
    }
    // Characters without an actor are written too. Without a "Member" such a character would get
    // the first actor on reading; its empty "Actor" sets it back to none.
    for (const QMCharacter& member : fData.GetTypefillCharacters()) {
        const QMXMLNewNode item(cursor, "Member");
        cursor.SetAttribute("Character", member.GetNameRef());
        cursor.SetAttribute("Actor", member.GetActorName());
    }
}

void QMXMLCastNode::Read(QMXMLCursor& cursor) {
    const std::vector<QMActor>& actors = fData.GetActors();
    // Has to run before ReadMembers, or it would overwrite the actors the file names. With an
    // empty actor list the characters keep what they had.
    if (!actors.empty())
        for (QMCharacter& member : fData.GetTypefillCharacters()) member.SetActorName(actors.front().GetNameRef());
    const QMXMLReadNode node(cursor, "Cast");
    if (!node.Exists()) return;
    ReadNarrator(cursor);
    ReadMembers(cursor);
}

// Without a "Narrator" element the narrator and its set stay as they were. The actor is compared
// exactly here, unlike a member's: if the script has "Woman 1" and the file says "WOMAN 1", the
// narrator gets the fallback.
void QMXMLCastNode::ReadNarrator(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "Narrator");
    if (!node.Exists()) return;
    QMVoicePrefs& prefs = fData.GetVoicePrefs();
    const std::string actor = cursor.GetAttribute("Actor");
    const std::vector<QMActor>& actors = fData.GetActors();
    // A narrator saved without an actor (every new script's) keeps none.
    const bool known =
        actor.empty() || std::ranges::any_of(actors, [&](const QMActor& a) { return a.GetNameRef() == actor; });
    prefs.SetNarrator(QMCharacter(kNarratorName, known ? actor : std::string(kFallbackNarratorActor)));
    NarratorElementReader reader(cursor);
    reader.ReadCollection("Element");
    if (reader.fItems == 0) reader.fTypes.insert(std::string());
    prefs.SetSkippedElements(std::move(reader.fTypes));
}

void QMXMLCastNode::ReadMembers(QMXMLCursor& cursor) {
    MemberReader reader(cursor, fData.GetTypefillCharacters(), fData.GetActors());
    reader.ReadCollection("Member");
    reader.LogPassedOver("\"Member\" entries naming no actor or no character of the cast were");
}
