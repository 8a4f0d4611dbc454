#include "QMTextImportObject.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>

#include "QMAlternateElements.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QMSceneSummaries.h"
#include "QMStringUtilities.h"
#include "QMStyleSheetRanges.h"
#include "QMTextUpdateHold.h"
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

// Where a scene starts: its heading, or "FADE IN:" before the first one.
bool BeginsScene(const QMPlainTextLine& line) {
    return !line.IsEmpty() && (BeginsSceneHeading(line) || line.BeginsWith("FADE IN"));
}

// A title page is short: past this many lines the start of a file is none.
constexpr size_t kMostTitleLines = 120;
// Title lines are centred: their middles lie within this many half
// columns of each other, and they stand at least this far in.
constexpr int32_t kCentredSlack = 4;
constexpr int32_t kLeastTitleIndent = 10;
// The blank lines at least between a title page and the first scene in a
// file without page breaks (the rest of the title's page).
constexpr size_t kTitlePageGap = 6;

}  // namespace

QMTextImportObject::QMTextImportObject(QMSPDocument& document, QMIStream* input, std::string name)
    : QMTextImportObject(document, input, std::move(name), QMTextImportOptions()) {}

QMTextImportObject::QMTextImportObject(QMSPDocument& document, QMIStream* input, std::string name,
                                       QMTextImportOptions options)
    : QMImportObject(document.GetText(), input, std::move(name)),
      fScript(document.GetSPText()),
      fReader(*input),
      fOptions(std::move(options)) {}

QMTextImportObject::~QMTextImportObject() = default;

int32_t QMTextImportObject::GetStepCount() { return Clamp32(int64_t{2} * fReader.GetLength()); }

bool QMTextImportObject::DoStep(int32_t& counter) {
    if (fLength < 0) {
        fLength = fReader.GetLength();
        Rewind();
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
        // A file that is all title page is no title page.
        fTitleDecided = true;
        fTitleCandidate.clear();
        fDecisions.wrapped = fLongest <= kWrappedWidth;
        fDecisions.blankPercent = fLines > 0 ? static_cast<int32_t>(int64_t{fBlankLines} * 100 / fLines) : 0;
        StartClassifying();
        return true;
    }
    ++fLineNumber;
    NoteTitleLine(fLine);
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

// A title page opens a printout: the lines before its first page break
// (a form feed) or, in a file without them, before its first scene, when
// most of them are centred about one column. A page of the script itself
// is never: its action and speeches stand at their columns.
void QMTextImportObject::NoteTitleLine(const std::string& raw) {
    if (fTitleDecided) return;
    const size_t feed = raw.find('\f');
    const std::string before = raw.substr(0, feed);
    if (BeginsScene(QMPlainTextLine::Make(before, 0))) {
        DecideTitlePage(fTitleCandidate.size(), TitleEnd::kScene);
        return;
    }
    if (feed == std::string::npos) {
        fTitleCandidate.push_back(raw);
        if (fTitleCandidate.size() > kMostTitleLines) {
            fTitleDecided = true;
            fTitleCandidate.clear();
        }
        return;
    }
    // A form feed starts the next page: what follows it on its line
    // belongs to that page.
    const bool pageGoesOn = !QMPlainTextLine::Make(raw.substr(feed + 1), 0).IsEmpty();
    if (pageGoesOn) {
        DecideTitlePage(fTitleCandidate.size(), TitleEnd::kPageBreak);
        return;
    }
    fTitleCandidate.push_back(before);
    DecideTitlePage(fTitleCandidate.size(), TitleEnd::kPageBreak);
}

void QMTextImportObject::DecideTitlePage(size_t lines, TitleEnd end) {
    fTitleDecided = true;
    std::vector<std::string> candidate;
    candidate.swap(fTitleCandidate);
    // Without a page break, a title page ends in the blank lines that fill
    // its page; centred lines just above the first scene ("ACT ONE",
    // "TEASER") are the script's.
    if (end == TitleEnd::kScene) {
        size_t blanks = 0;
        while (blanks < candidate.size() && QMPlainTextLine::Make(candidate[candidate.size() - 1 - blanks], 0).IsEmpty())
            ++blanks;
        if (blanks < kTitlePageGap) return;
    }
    struct Shape {
        int32_t indent;
        int32_t middle;  // in half columns
    };
    std::vector<Shape> shapes(candidate.size(), {0, -1});
    std::vector<int32_t> middles;
    int32_t visible = 0;
    for (size_t i = 0; i < candidate.size(); ++i) {
        const QMPlainTextLine line = QMPlainTextLine::Make(candidate[i], 0);
        if (line.IsEmpty()) continue;
        ++visible;
        shapes[i].indent = line.indent;
        shapes[i].middle = 2 * line.indent + line.Length();
        if (line.indent >= kLeastTitleIndent) middles.push_back(shapes[i].middle);
    }
    if (visible < 2 || middles.size() < 2) return;
    std::vector<int32_t> sorted = middles;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    const int32_t middle = sorted[sorted.size() / 2];
    const auto centred = [&](const Shape& shape) {
        return shape.middle >= 0 && shape.indent >= kLeastTitleIndent && std::abs(shape.middle - middle) <= kCentredSlack;
    };
    const auto count = std::count_if(shapes.begin(), shapes.end(), centred);
    if (count < 2 || 2 * count < visible) return;
    fTitleLines = static_cast<int32_t>(lines);
    for (size_t i = 0; i < candidate.size(); ++i) {
        QMTitlePageLine line;
        if (shapes[i].middle >= 0) {
            line.text = QMPlainTextInsertedText(QMPlainTextLine::Make(candidate[i], 0));
            line.indent = shapes[i].indent;
            line.place = centred(shapes[i]) ? QMTitlePageLine::Place::kCentred
                         : 2 * shapes[i].indent > middle ? QMTitlePageLine::Place::kRight
                                                         : QMTitlePageLine::Place::kLeft;
        }
        // Blank lines between the blocks keep their places; those around
        // the page do not.
        if (!line.text.empty() || !fTitlePage.empty()) fTitlePage.push_back(std::move(line));
    }
    while (!fTitlePage.empty() && fTitlePage.back().text.empty()) fTitlePage.pop_back();
}

void QMTextImportObject::Rewind() {
    fReader.Rewind();
    fLineNumber = 0;
}

void QMTextImportObject::StartClassifying() {
    fPass = 1;
    fIndents.clear();
    fTypes.clear();
    fCapsAction = fMixedAction = fDialogueAfterBlank = fDialogueNoBlank = 0;
    fSpeechGoesOn = false;
    fSpeaker.clear();
    Rewind();
    fPrevious = QMPlainTextLine();
    ReadNext();
    Shift();
}

void QMTextImportObject::ReadNext() {
    int32_t blanks = 0;
    while (fReader.ReadLine(fLine)) {
        const int32_t number = fLineNumber++;
        if (number < fTitleLines) continue;
        QMPlainTextLine line = QMPlainTextLine::Make(fLine, blanks);
        if (!line.IsEmpty()) {
            line.number = number;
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
        Rewind();
        fSpeechGoesOn = false;
        fSpeaker.clear();
        fPrevious = fCurrent = QMPlainTextLine();
        ReadNext();
        Shift();
        return true;
    }
    if (!PassesOverMark()) CollectStatistics(Classify());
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
        Fill();
        return false;
    }
    if (!PassesOverMark()) {
        Classify();
        Insert(StartsParagraph());
    }
    Shift();
    return true;
}

// A printout's page ends with "(MORE)" under a speech that goes on over
// the page, and the next page starts with its cue again ("ANN (CONT'D)"):
// neither is the script's, and the speech is one speech. Page markers
// stand where they are as lines of no element.
bool QMTextImportObject::PassesOverMark() {
    // A line whose element is known is the script's, whatever it says.
    if (KnownElement(fCurrent)) {
        fSpeechGoesOn = false;
        return false;
    }
    if (fCurrent.IsPageMarker()) {
        if (fCurrent.IsMoreMark() && (fPrevious.type == kDialogue || fPrevious.type == kParenthetical)) {
            fSpeech = fPrevious;
            fSpeechGoesOn = true;
        }
        fCurrent.type = kNone;
        return true;
    }
    if (!fSpeechGoesOn) return false;
    fSpeechGoesOn = false;
    fPrevious = fSpeech;
    if (!fCurrent.allCaps || fSpeaker.empty() || !EqualsIgnoringAsciiCase(fCurrent.NamePart(), fSpeaker))
        return false;
    fCurrent = fSpeech;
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

const QMElement* QMTextImportObject::KnownElement(const QMPlainTextLine& line) const {
    if (line.number < 0 || size_t(line.number) >= fOptions.knownElements.size()) return nullptr;
    const std::string& name = fOptions.knownElements[size_t(line.number)];
    return name.empty() ? nullptr : fScript.GetElementList().FindByName(name);
}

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
            return false;
        }
        return line.allCaps ? ClassifyCaps(previousType) : ClassifyMixedCase(previousType);
    }();
    if (line.type == kCharacter) fSpeaker = line.NamePart();
    return sure;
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
    if (fOptions.linesAreParagraphs) return true;
    const int32_t type = fCurrent.type;
    const bool joins = fDecisions.wrapped || (fDecisions.shortDialogue && type == kDialogue);
    if (!joins || type != fPrevious.type) return true;
    if (type == kSceneHeading || type == kTransition) return true;
    if (type != kAction) return false;
    const int32_t blanksParting = fDecisions.blankPercent < kDoubleSpacedPercent ? 1 : 2;
    return fCurrent.blankLinesBefore >= blanksParting;
}

void QMTextImportObject::Insert(bool newParagraph) {
    const std::string text = QMPlainTextInsertedText(fCurrent);
    if (QMTypefillMgr* typefill = QMTypefillMgr::Instance()) typefill->Learn(text, fScript, fCurrent.type);
    if (newParagraph || fParagraphs.empty()) {
        CloseParagraph();
        if (!fBuilt.empty()) fBuilt += '\r';
        const QMElementList& elements = fScript.GetElementList();
        const QMElement* element = KnownElement(fCurrent);
        if (!element) element = elements.FindByTypeCode(fCurrent.type);
        if (!element) element = elements.GetGeneralElement();
        Paragraph paragraph{static_cast<int32_t>(fBuilt.size()), element, {}};
        if (fCurrent.numbered && fCurrent.type == kSceneHeading) paragraph.sceneNumber = fCurrent.sceneNumber;
        fParagraphs.push_back(std::move(paragraph));
    } else {
        fBuilt += ' ';
    }
    fBuilt += text;
}

void QMTextImportObject::CloseParagraph() {
    if (fParagraphs.empty()) return;
    const Paragraph& last = fParagraphs.back();
    if (!last.element || last.element->GetTypeCode() != kParenthetical) return;
    const size_t start = size_t(last.start);
    if (start >= fBuilt.size()) return;
    if (fBuilt.back() != ')') fBuilt += ')';
    if (fBuilt[start] != '(') fBuilt.insert(fBuilt.begin() + std::ptrdiff_t(start), '(');
}

// The whole text in one insertion at the end, then the elements: each
// element's paragraphs (with their marks) take its style sheet id in one
// pass, as a script read from its file does, so the text is laid out once.
void QMTextImportObject::Fill() {
    CloseParagraph();
    if (fBuilt.empty()) return;
    QMTxText& text = QMTxTextOf(fScript);
    const QMTextUpdateHold hold(text, QMRedraw::kNo);
    int32_t base = text.GetTextLength();
    if (base > 0) {
        fBuilt.insert(fBuilt.begin(), '\r');
        ++base;
    }
    text.InsertTextRaw(fBuilt, QMRangeSpec::QMRangeSpecAtOffset(text.GetTextLength()));
    const int32_t end = text.GetTextLength();
    std::map<const QMElement*, std::vector<QMGenericRange<int>>> rangesOf;
    std::vector<const QMElement*> order;
    for (size_t i = 0; i < fParagraphs.size(); ++i) {
        const int32_t start = base + fParagraphs[i].start;
        const int32_t next = i + 1 < fParagraphs.size() ? base + fParagraphs[i + 1].start : end;
        auto [at, added] = rangesOf.try_emplace(fParagraphs[i].element);
        if (added) order.push_back(fParagraphs[i].element);
        at->second.emplace_back(start, next);
    }
    for (const QMElement* element : order)
        if (element) QMSetStyleSheetIDOnRanges(text, element->GetParagraphSpec().GetStyleSheetID(), rangesOf[element]);
    for (const Paragraph& paragraph : fParagraphs)
        if (!paragraph.sceneNumber.empty())
            fScript.GetSceneNumberMgr()->SetSceneNumberAt(paragraph.sceneNumber, base + paragraph.start);
    text.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(end), QMRedraw::kNo);
    fScript.GetScript().RefreshSceneList();
    std::string().swap(fBuilt);
    fParagraphs.clear();
}
