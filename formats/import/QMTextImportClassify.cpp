// Plain text import, the classification: each line's element from its
// case, indent and length, the neighbouring lines and the statistics that
// the first pass gathered over the whole file.

#include "QMTextImportObject.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "QMAlternateElements.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMStringUtilities.h"

using namespace QMPlainTextType;

namespace {

// A speech line longer than this is not short dialogue.
constexpr int32_t kShortDialogueWidth = 60;

// The blank at the end of each start keeps longer words out: "CUT TO BLACK" matches, "CUTTER" does
// not.
bool BeginsTransition(const QMPlainTextLine& line) {
    for (const char* start : {"FADE ", "CUT ", "JUMP ", "DISSOLVE ", "BACK "})
        if (line.BeginsWith(start)) return true;
    return false;
}

// A hyphen after a blank somewhere after the first character: "ROOF - DAY".
bool HasSpacedHyphen(const std::string& text) {
    // Starts at 1 because each step looks at the byte before. "X-RAY" has no blank before its
    // hyphen and does not match.
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == '-' && static_cast<unsigned char>(text[i - 1]) < '!') return true;
    return false;
}

}  // namespace

bool QMTextImportObject::BeginsSceneHeading(const QMPlainTextLine& line) {
    if (!line.BeginsWith("INT") && !line.BeginsWith("EXT") && !line.BeginsWith("I/E")) return false;
    // The size test guards index 4 and lets a bare "EXT." through. In "INT. HOUSE" that byte is
    // the blank, while in "INTERCUT" it is an R, which makes the line no heading.
    return line.text.size() < 5 || QMPlainTextChars::IsSeparator(static_cast<unsigned char>(line.text[4]));
}

void QMTextImportObject::EndStatistics() {
    // Runs once, between the classifying and the inserting pass. A record is created with a count
    // of 1, so the division never meets zero.
    for (TypeRecord& record : fTypes) record.average = record.total / record.count;
    // Both comparisons are strict: a tie, or a file without such lines, leaves the decision false.
    fDecisions.capsAction = fCapsAction > fMixedAction;
    fDecisions.dialogueAfterBlank = fDialogueAfterBlank > fDialogueNoBlank;
    fDecisions.actDetection = fDecisions.capsAction && fDecisions.dialogueAfterBlank;
    const TypeRecord* dialogue = FindType(kDialogue);
    // Without a single sure speech line this is true, but LengthClass then finds no record and
    // still answers -1.
    fDecisions.shortDialogue = !dialogue || dialogue->longest <= kShortDialogueWidth;
    // Acts need an element of their own.
    if (fDecisions.actDetection) QMInstallAlternateElementList(fScript.GetScript());
}

QMTextImportObject::TypeRecord* QMTextImportObject::FindType(int32_t type) {
    auto found = std::find_if(fTypes.begin(), fTypes.end(), [type](const TypeRecord& r) { return r.type == type; });
    return found == fTypes.end() ? nullptr : &*found;
}

// The cast only lets both overloads share one search; nothing is modified.
const QMTextImportObject::TypeRecord* QMTextImportObject::FindType(int32_t type) const {
    return const_cast<QMTextImportObject*>(this)->FindType(type);
}

// Compares a length with the lines of that type: 0 is near the average, 1 clearly shorter, 2
// longer than the longest, -1 no answer. With an average of 30 and a longest of 45, 25 gives 0, 18
// gives 1, 50 gives 2 and 42 gives -1.
int32_t QMTextImportObject::LengthClass(int32_t length, int32_t type) const {
    if (fPass < 2) return -1;
    if (!fDecisions.wrapped && !(type == kDialogue && fDecisions.shortDialogue)) return -1;
    const TypeRecord* record = FindType(type);
    if (!record) return -1;
    // Comes first, so a length near the average is 0 even when it exceeds the longest.
    if (std::abs(length - record->average) < 10) return 0;
    if (length < record->average) return 1;
    if (length > record->longest) return 2;
    return -1;
}

int32_t QMTextImportObject::IndentType(int32_t indent) const {
    // While the first pass over the elements still gathers columns, they have no say in the
    // classification.
    if (fPass < 2) return kNone;
    // Where two types were seen at one column, the one recorded first wins. Indent 0 is never
    // recorded and so finds nothing.
    for (const IndentRecord& record : fIndents)
        if (record.indent == indent) return record.type;
    return kNone;
}

const QMElement* QMTextImportObject::KnownElement(const QMPlainTextLine& line) const {
    // An empty record has the number -1. Lines past the end of the list, like those with an empty
    // name, are left to the classification.
    if (line.number < 0 || size_t(line.number) >= fOptions.knownElements.size()) return nullptr;
    const std::string& name = fOptions.knownElements[size_t(line.number)];
    return name.empty() ? nullptr : fScript.GetElementList().FindByName(name);
}

// Sets the type of fCurrent and answers whether the evidence was sure. Pass 1 hands that answer to
// CollectStatistics; pass 2 classifies the same lines again with the finished statistics and
// ignores it. The rules lean on the type of the line before, so lines must come in order and
// fPrevious must already be classified.
bool QMTextImportObject::Classify() {
    QMPlainTextLine& line = fCurrent;
    const int32_t previousType = fPrevious.type;
    if (const QMElement* known = KnownElement(line)) {
        line.type = known->GetTypeCode();
        if (line.type == kCharacter) fSpeaker = line.NamePart();
        return true;
    }
    const bool sure = [&] {
        // A cue is followed by its speech or a parenthetical.
        if (previousType == kCharacter) {
        // "(beat)" and an unfinished "(beat" are parentheticals; "(beat) Hello." closes before its
        // end and is speech.
        const bool parenthetical =
            line.startsWithParen && !(line.hasCloseParen && !line.endsWithCloseParen);
            line.type = parenthetical ? kParenthetical : kDialogue;
            return true;
        }
        // A parenthetical goes on until its ")".
        if (previousType == kParenthetical && (line.hasCloseParen || IndentType(line.indent) == kParenthetical)) {
            line.type = kParenthetical;
            return true;
        }
        // A speech's lines stand at one column, in capitals too: the
        // line at the column of the speech line above it, with no blank
        // line between, goes on with the speech.
        if (previousType == kDialogue && line.blankLinesBefore == 0 && line.indent > 0 &&
            line.indent == fPrevious.indent && !line.startsWithParen) {
            line.type = kDialogue;
            // Unsure, so lines carried along by their column do not enter the speech lengths.
            return false;
        }
        // Cues never get this far as the previous type: the line after a cue has been settled
        // above.
        return line.allCaps ? ClassifyCaps(previousType) : ClassifyMixedCase(previousType);
    }();
    // PassesOverMark compares this name with the cue repeated after a "(MORE)".
    if (line.type == kCharacter) fSpeaker = line.NamePart();
    return sure;
}

// Goes by the type of the line before, since small letters rule out cues, headings and transitions
// here.
bool QMTextImportObject::ClassifyMixedCase(int32_t previousType) {
    QMPlainTextLine& line = fCurrent;
    switch (previousType) {
        case kSceneHeading:
        case kTransition:
            line.type = kAction;
            return true;
        case kDialogue:
            // The same shapes as after a cue: closed at the very end, or not closed at all.
            if (line.startsWithParen && (line.endsWithCloseParen || !line.hasCloseParen)) {
                line.type = kParenthetical;
                return true;
            }
            // Action is the starting guess, and the tests below can only turn it back into speech.
            line.type = kAction;
            // Whole paragraphs tell nothing by their lengths: one after a
            // speech is a speech of its own only at the speeches' column.
            if (fOptions.linesAreParagraphs) {
                if (line.indent > 0 && IndentType(line.indent) == kDialogue) line.type = kDialogue;
                return false;
            }
            // A wrapped speech goes on while its lines keep the speech's length.
            if ((fDecisions.wrapped || fDecisions.shortDialogue) && line.blankLinesBefore == 0 &&
                LengthClass(fNext.Length(), kDialogue) != 1)
                line.type = LengthClass(line.Length(), kDialogue) == 2 ? kAction : kDialogue;
            return false;
        case kParenthetical:
            // A closed parenthetical hands back to the speech. An open one, or a further line
            // starting with "(", stays a parenthetical.
            if (!line.startsWithParen && fPrevious.hasCloseParen) {
                line.type = kDialogue;
                return false;
            }
            line.type = kParenthetical;
            return true;
        default:
            line.type = kAction;
            return false;
    }
}

// Tests run from the most telling shape to the least, and the first match wins, so their order
// matters: "INT. HOUSE - DAY" must meet the heading test before the looser hyphen test. fNext is
// still unclassified, so only its shape can be used. After the last line it is an empty record,
// which counts as capitals.
bool QMTextImportObject::ClassifyCaps(int32_t previousType) {
    QMPlainTextLine& line = fCurrent;
    const QMPlainTextLine& next = fNext;
    if (line.numbered || line.numberedAtBothEnds) {
        line.type = kSceneHeading;
        return false;
    }
    // The limit of six words keeps long lines of capitals that merely end in a colon or start with
    // "CUT " from becoming transitions.
    if (line.words >= 1 && line.words <= 6) {
        if (line.text.back() == ':') {
            line.type = kTransition;
            return true;
        }
        if (BeginsTransition(line)) {
            line.type = kTransition;
            return false;
        }
    }
    if (BeginsSceneHeading(line)) {
        line.type = kSceneHeading;
        return true;
    }
    if (HasSpacedHyphen(line.text)) {
        line.type = kSceneHeading;
        return false;
    }
    // Without act detection "ACT ONE" falls through to the tests below.
    if (fDecisions.actDetection && line.BeginsWith("ACT ")) {
        line.type = kAct;
        return true;
    }
    // A speech after it (long lines of it aside) makes it a cue.
    const bool nextLongSpeech = !next.letterToUpper && LengthClass(next.Length(), kDialogue) == 2;
    // A line that ends with ".", "!" or "?" cannot become a cue, here or further down.
    if (!line.endsSentence) {
        // A known name is enough for a cue, unless the next line is longer than the longest speech
        // line; then the line is action and only a guess.
        if (IsTypefillCharacter(line.NamePart())) {
            line.type = nextLongSpeech ? kAction : kCharacter;
            return !nextLongSpeech;
        }
        if (!next.allCaps) {
            const bool nextIsParenthetical =
                next.startsWithParen && (!next.hasCloseParen || next.endsWithCloseParen);
            // "ANN (O.S.)" passes: three words, with the parenthesis opening after the start and
            // closing at the end.
            const bool hasExtension =
                line.words < 5 && line.hasOpenParen && !line.startsWithParen && line.endsWithCloseParen;
            // The column helps only in pass 2, once IndentType has answers; the other two signs
            // work in both passes.
            if (nextIsParenthetical || hasExtension || IndentType(line.indent) == kCharacter) {
                line.type = kCharacter;
                return true;
            }
        }
    }
    // Action in capitals that broke off without a sentence end runs on into this line.
    if (fPrevious.type == kAction && fPrevious.endsUpper && !fPrevious.endsSentence) {
        line.type = kAction;
        return false;
    }
    // One or two words in capitals above a line with small letters look like a name, but not
    // straight after a transition.
    if (!next.allCaps && line.words < 3 && previousType != kTransition) {
        if (nextLongSpeech) {
            line.type = kAction;
            return false;
        }
        if (!line.endsSentence) {
            line.type = kCharacter;
            return false;
        }
    }
    // Nothing told the line apart, so the file's habit decides: action where capitals prevail in
    // its action lines, a heading otherwise.
    line.type = fDecisions.capsAction ? kAction : kSceneHeading;
    return false;
}

// The empty name comes from lines that start with "(", and it matches no one.
bool QMTextImportObject::IsTypefillCharacter(const std::string& name) {
    if (name.empty()) return false;
    for (const QMCharacter& character : fScript.GetTextData().GetTypefillCharacters())
        if (EqualsIgnoringAsciiCase(character.GetNameRef(), name)) return true;
    return false;
}

// Only sure lines shape the columns and lengths, so a wrong guess in pass 1 cannot steer pass 2.
// Needs fPrevious to be the line before, and so runs ahead of Shift.
void QMTextImportObject::CollectStatistics(bool sure) {
    const QMPlainTextLine& line = fCurrent;
    if (!sure) {
        // After a heading comes action, whatever the guess was sure of.
        if (fPrevious.type == kSceneHeading && line.type != kCharacter) ++(line.allCaps ? fCapsAction : fMixedAction);
        return;
    }
    // Lines at the left margin are left out, since a column of 0 would not tell speech from
    // anything else.
    if (line.indent != 0 && (line.type == kCharacter || line.type == kParenthetical || line.type == kDialogue)) {
        auto found = std::find_if(fIndents.begin(), fIndents.end(), [&line](const IndentRecord& r) {
            return r.indent == line.indent && r.type == line.type;
        });
        if (found == fIndents.end()) fIndents.push_back({1, line.indent, line.type});
        else ++found->count;
    }
    // One record for each type: speech lines of 20 and 40 bytes give a count of 2, a total of 60
    // and a longest of 40, from which EndStatistics makes the average 30.
    if (TypeRecord* record = FindType(line.type)) {
        ++record->count;
        record->total += line.Length();
        record->longest = std::max(record->longest, line.Length());
    } else {
        fTypes.push_back({1, line.Length(), line.Length(), 0, line.type});
    }
    // A speech line directly under its cue counts as having no blank line, so this tally shows
    // whether the file parts cues from speeches.
    if (line.type == kDialogue) ++(line.blankLinesBefore >= 1 ? fDialogueAfterBlank : fDialogueNoBlank);
    if (line.type == kAction) ++(line.allCaps ? fCapsAction : fMixedAction);
}
