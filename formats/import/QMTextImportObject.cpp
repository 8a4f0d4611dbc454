#include "QMTextImportObject.h"

#include <algorithm>
#include <cstdlib>

#include "QMAlternateElements.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QMStringUtilities.h"
#include "QMTxText.h"
#include "QMTypefillMgr.h"

using namespace QMPlainTextType;

namespace {

// Lines longer than this were not wrapped by hand or by a printout.
constexpr int32_t kWrappedWidth = 90;
// A speech line longer than this is not short dialogue.
constexpr int32_t kShortDialogueWidth = 60;
// From this share of blank lines on, a file is double-spaced: an action
// paragraph then starts after two blank lines, not one.
constexpr int32_t kDoubleSpacedPercent = 40;

bool BeginsTransition(const QMPlainTextLine& line) {
    for (const char* start : {"FADE ", "CUT ", "JUMP ", "DISSOLVE ", "BACK "})
        if (line.BeginsWith(start)) return true;
    return false;
}

// "INT. HOUSE", "EXT", "I/E - ROAD"; not "EXTRA" or "INTERCUT".
bool BeginsSceneHeading(const QMPlainTextLine& line) {
    if (!line.BeginsWith("INT") && !line.BeginsWith("EXT") && !line.BeginsWith("I/E")) return false;
    return line.text.size() < 5 || QMPlainTextChars::IsSeparator(static_cast<unsigned char>(line.text[4]));
}

// A hyphen after a blank somewhere after the first character: "ROOF - DAY".
bool HasSpacedHyphen(const std::string& text) {
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == '-' && static_cast<unsigned char>(text[i - 1]) < '!') return true;
    return false;
}

int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX)); }

}  // namespace

QMTextImportObject::QMTextImportObject(QMSPDocument& document, QMIStream* input, std::string name)
    : QMImportObject(document.GetText(), input, std::move(name)),
      fScript(document.GetSPText()),
      fReader(*input) {}

QMTextImportObject::~QMTextImportObject() = default;

int32_t QMTextImportObject::GetStepCount() { return Clamp32(int64_t{2} * fReader.GetLength()); }

bool QMTextImportObject::DoStep(int32_t& counter) {
    if (fLength < 0) {
        fLength = fReader.GetLength();
        fReader.Rewind();
    }
    bool more = true;
    switch (fPass) {
        case 0: more = MeasureStep(); break;
        case 1: more = ClassifyStep(); break;
        case 2: more = InsertStep(); break;
        default: more = false;
    }
    const int64_t position = fReader.GetPosition();
    if (!more) counter = Clamp32(int64_t{2} * fLength);
    else if (fPass == 0) counter = Clamp32(position / 2);
    else if (fPass == 1) counter = Clamp32((fLength + position) / 2);
    else counter = Clamp32(fLength + position);
    return more;
}

// Pass 0: one line a step.
bool QMTextImportObject::MeasureStep() {
    if (!fReader.ReadLine(fLine)) {
        fDecisions.wrapped = fLongest <= kWrappedWidth;
        fDecisions.blankPercent = fLines > 0 ? static_cast<int32_t>(int64_t{fBlankLines} * 100 / fLines) : 0;
        StartClassifying();
        return true;
    }
    // Empty lines are the line ends between lines, not lines: a file's
    // share of blank lines counts the lines that hold only blanks, which
    // double-spaced printouts are made of.
    if (fLine.empty()) return true;
    ++fLines;
    size_t first = 0;
    while (first < fLine.size() && (fLine[first] == ' ' || fLine[first] == '\t')) ++first;
    fLongest = std::max(fLongest, static_cast<int32_t>(fLine.size() - first));
    if (std::none_of(fLine.begin(), fLine.end(),
                     [](char c) { return QMPlainTextChars::IsVisible(static_cast<unsigned char>(c)); }))
        ++fBlankLines;
    return true;
}

void QMTextImportObject::StartClassifying() {
    fPass = 1;
    fIndents.clear();
    fTypes.clear();
    fCapsAction = fMixedAction = fDialogueAfterBlank = fDialogueNoBlank = 0;
    fReader.Rewind();
    fPrevious = QMPlainTextLine();
    ReadNext();
    Shift();
}

void QMTextImportObject::ReadNext() {
    int32_t blanks = 0;
    while (fReader.ReadLine(fLine)) {
        QMPlainTextLine line = QMPlainTextLine::Make(fLine, blanks);
        if (!line.IsEmpty()) {
            fNext = std::move(line);
            return;
        }
        ++blanks;
    }
    fNext = QMPlainTextLine();
}

// The next line becomes the current one, the current one the previous.
void QMTextImportObject::Shift() {
    fPrevious = std::move(fCurrent);
    fCurrent = std::move(fNext);
    ReadNext();
}

// Pass 1: one line a step.
bool QMTextImportObject::ClassifyStep() {
    if (fCurrent.IsEmpty()) {
        EndStatistics();
        fPass = 2;
        fReader.Rewind();
        fPrevious = fCurrent = QMPlainTextLine();
        ReadNext();
        Shift();
        return true;
    }
    if (fCurrent.IsPageMarker()) fCurrent.type = kNone;
    else CollectStatistics(Classify());
    Shift();
    return true;
}

void QMTextImportObject::EndStatistics() {
    for (TypeRecord& record : fTypes) record.average = record.total / record.count;
    fDecisions.capsAction = fCapsAction > fMixedAction;
    fDecisions.dialogueAfterBlank = fDialogueAfterBlank > fDialogueNoBlank;
    fDecisions.actDetection = fDecisions.capsAction && fDecisions.dialogueAfterBlank;
    const TypeRecord* dialogue = FindType(kDialogue);
    fDecisions.shortDialogue = !dialogue || dialogue->longest <= kShortDialogueWidth;
    // Acts need an element of their own.
    if (fDecisions.actDetection) QMInstallAlternateElementList(fScript.GetScript());
}

// Pass 2: one line a step.
bool QMTextImportObject::InsertStep() {
    if (fCurrent.IsEmpty()) {
        fPass = 3;
        return false;
    }
    if (fCurrent.IsPageMarker()) {
        fCurrent.type = kNone;
    } else {
        Classify();
        Insert(StartsParagraph());
    }
    Shift();
    return true;
}

QMTextImportObject::TypeRecord* QMTextImportObject::FindType(int32_t type) {
    auto found = std::find_if(fTypes.begin(), fTypes.end(), [type](const TypeRecord& r) { return r.type == type; });
    return found == fTypes.end() ? nullptr : &*found;
}

const QMTextImportObject::TypeRecord* QMTextImportObject::FindType(int32_t type) const {
    return const_cast<QMTextImportObject*>(this)->FindType(type);
}

int32_t QMTextImportObject::LengthClass(int32_t length, int32_t type) const {
    if (fPass < 2) return -1;
    if (!fDecisions.wrapped && !(type == kDialogue && fDecisions.shortDialogue)) return -1;
    const TypeRecord* record = FindType(type);
    if (!record) return -1;
    if (std::abs(length - record->average) < 10) return 0;
    if (length < record->average) return 1;
    if (length > record->longest) return 2;
    return -1;
}

int32_t QMTextImportObject::IndentType(int32_t indent) const {
    if (fPass < 2) return kNone;
    for (const IndentRecord& record : fIndents)
        if (record.indent == indent) return record.type;
    return kNone;
}

bool QMTextImportObject::Classify() {
    QMPlainTextLine& line = fCurrent;
    const int32_t previousType = fPrevious.type;
    // A cue is followed by its speech or a parenthetical.
    if (previousType == kCharacter) {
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
    return line.allCaps ? ClassifyCaps(previousType) : ClassifyMixedCase(previousType);
}

bool QMTextImportObject::ClassifyMixedCase(int32_t previousType) {
    QMPlainTextLine& line = fCurrent;
    switch (previousType) {
        case kSceneHeading:
        case kTransition:
            line.type = kAction;
            return true;
        case kDialogue:
            if (line.startsWithParen && (line.endsWithCloseParen || !line.hasCloseParen)) {
                line.type = kParenthetical;
                return true;
            }
            line.type = kAction;
            // A wrapped speech goes on while its lines keep the speech's length.
            if ((fDecisions.wrapped || fDecisions.shortDialogue) && line.blankLinesBefore == 0 &&
                LengthClass(fNext.Length(), kDialogue) != 1)
                line.type = LengthClass(line.Length(), kDialogue) == 2 ? kAction : kDialogue;
            return false;
        case kParenthetical:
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

bool QMTextImportObject::ClassifyCaps(int32_t previousType) {
    QMPlainTextLine& line = fCurrent;
    const QMPlainTextLine& next = fNext;
    if (line.numbered || line.numberedAtBothEnds) {
        line.type = kSceneHeading;
        return false;
    }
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
    if (fDecisions.actDetection && line.BeginsWith("ACT ")) {
        line.type = kAct;
        return true;
    }
    // A speech after it (long lines of it aside) makes it a cue.
    const bool nextLongSpeech = !next.letterToUpper && LengthClass(next.Length(), kDialogue) == 2;
    if (!line.endsSentence) {
        if (IsTypefillCharacter(line.NamePart())) {
            line.type = nextLongSpeech ? kAction : kCharacter;
            return !nextLongSpeech;
        }
        if (!next.allCaps) {
            const bool nextIsParenthetical =
                next.startsWithParen && (!next.hasCloseParen || next.endsWithCloseParen);
            const bool hasExtension =
                line.words < 5 && line.hasOpenParen && !line.startsWithParen && line.endsWithCloseParen;
            if (nextIsParenthetical || hasExtension || IndentType(line.indent) == kCharacter) {
                line.type = kCharacter;
                return true;
            }
        }
    }
    if (fPrevious.type == kAction && fPrevious.endsUpper && !fPrevious.endsSentence) {
        line.type = kAction;
        return false;
    }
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
    line.type = fDecisions.capsAction ? kAction : kSceneHeading;
    return false;
}

bool QMTextImportObject::IsTypefillCharacter(const std::string& name) {
    if (name.empty()) return false;
    for (const QMCharacter& character : fScript.GetTextData().GetTypefillCharacters())
        if (EqualsIgnoringAsciiCase(character.GetNameRef(), name)) return true;
    return false;
}

void QMTextImportObject::CollectStatistics(bool sure) {
    const QMPlainTextLine& line = fCurrent;
    if (!sure) {
        // After a heading comes action, whatever the guess was sure of.
        if (fPrevious.type == kSceneHeading && line.type != kCharacter) ++(line.allCaps ? fCapsAction : fMixedAction);
        return;
    }
    if (line.indent != 0 && (line.type == kCharacter || line.type == kParenthetical || line.type == kDialogue)) {
        auto found = std::find_if(fIndents.begin(), fIndents.end(), [&line](const IndentRecord& r) {
            return r.indent == line.indent && r.type == line.type;
        });
        if (found == fIndents.end()) fIndents.push_back({1, line.indent, line.type});
        else ++found->count;
    }
    if (TypeRecord* record = FindType(line.type)) {
        ++record->count;
        record->total += line.Length();
        record->longest = std::max(record->longest, line.Length());
    } else {
        fTypes.push_back({1, line.Length(), line.Length(), 0, line.type});
    }
    if (line.type == kDialogue) ++(line.blankLinesBefore >= 1 ? fDialogueAfterBlank : fDialogueNoBlank);
    if (line.type == kAction) ++(line.allCaps ? fCapsAction : fMixedAction);
}

// Hard-wrapped lines of one element join into one paragraph; headings and
// transitions never do, and blank lines part action paragraphs.
bool QMTextImportObject::StartsParagraph() const {
    const int32_t type = fCurrent.type;
    const bool joins = fDecisions.wrapped || (fDecisions.shortDialogue && type == kDialogue);
    if (!joins || type != fPrevious.type) return true;
    if (type == kSceneHeading || type == kTransition) return true;
    if (type != kAction) return false;
    const int32_t blanksParting = fDecisions.blankPercent < kDoubleSpacedPercent ? 1 : 2;
    return fCurrent.blankLinesBefore >= blanksParting;
}

void QMTextImportObject::Insert(bool newParagraph) {
    if (GetTarget()->GetTextLength() > 0) AppendText(newParagraph ? "\r" : " ");
    const std::string text = QMPlainTextInsertedText(fCurrent);
    if (QMTypefillMgr* typefill = QMTypefillMgr::Instance()) typefill->Learn(text, fScript, fCurrent.type);
    const int32_t start = AppendText(text).GetStart();
    if (!newParagraph) return;
    const QMElementList& elements = fScript.GetElementList();
    const QMElement* element = elements.FindByTypeCode(fCurrent.type);
    if (!element) element = elements.GetGeneralElement();
    if (element) fScript.SetElementOnRange(*element, QMRangeSpec::QMRangeSpecAtOffset(start), QMKeepParentheses::kNo);
    if (fCurrent.numbered && fCurrent.type == kSceneHeading)
        fScript.GetSceneNumberMgr()->SetSceneNumberAt(fCurrent.sceneNumber, start);
}
