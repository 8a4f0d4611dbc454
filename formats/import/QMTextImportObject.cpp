#include "QMTextImportObject.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>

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
// From this share of blank lines on, a file is double-spaced: an action
// paragraph then starts after two blank lines, not one.
constexpr int32_t kDoubleSpacedPercent = 40;

int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX)); }

// Where a scene starts: its heading, or "FADE IN:" before the first one.
bool BeginsScene(const QMPlainTextLine& line) {
    return !line.IsEmpty() && (QMTextImportObject::BeginsSceneHeading(line) || line.BeginsWith("FADE IN"));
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
