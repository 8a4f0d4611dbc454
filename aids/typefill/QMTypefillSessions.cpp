/*
 * Works out which part of the caret's paragraph is being completed, which list serves it and what
 * the special keys do there. The answers come from the text itself: the paragraph is read and
 * parsed again on each call, so they follow edits made in between. SetText must have bound a text
 * before the caret or paragraph is asked for. The part returned by CurrentPart depends on
 * listType, which has to be set first. Character cues are cut at the continued mark before most
 * parsing, and can also hold a guess that is offered while the paragraph is empty.
 */
#include "QMTypefillSessions.h"

#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMTextKeyEvent.h"
#include "QMTypefillMgrImp.h"

namespace Types = QMTypefillListTypes;

void QMTypefillSession::Reset() {
    state = QMTypefillStates::kIdle;
    fText = nullptr;
    repeatCount = 0;
    firstLetter = 0;
    // True means there is nothing to follow up: KeyProcessed passes over the session until
    // HandleKey clears the flag for a new key.
    keyHandled = true;
}

void QMTypefillSession::SetText(QMSPText* text) {
    // Binding the same text again must keep the state, or an open list would be lost.
    if (text == fText) return;
    Reset();
    fText = text;
}

std::unique_ptr<QMTextElement> QMTypefillSession::CreateElementParser(const std::string& paragraph) {
    return std::make_unique<QMTextElement>(paragraph);
}

std::string QMTypefillSession::CurrentPart(const std::string& paragraph) { return paragraph; }

int32_t QMTypefillSession::Caret() const { return fText->GetSelectionRange().GetStart(); }

int32_t QMTypefillSession::ParagraphStart() const { return fText->GetParagraphRange(Caret()).GetStart(); }

// The paragraph's closing return is removed, so an empty paragraph gives an empty string whether
// or not it ends in one.
std::string QMTypefillSession::ParagraphText() const {
    std::string chars = fText->GetText(fText->GetParagraphRange(Caret()));
    if (!chars.empty() && chars.back() == '\r') chars.pop_back();
    return chars;
}

bool QMTypefillSession::CaretAtParagraphEnd() const {
    // The closing return is not counted: in "ANNA" followed by a return, offset 4 is the end.
    return CaretInParagraph() == static_cast<int32_t>(ParagraphText().size());
}

// Scene headings ---------------------------------------------------------

std::unique_ptr<QMTextElement> QMSceneHeadingTypefillSession::CreateElementParser(const std::string& paragraph) {
    const QMSPTextData& data = fText->GetTextData();
    return std::make_unique<QMSceneHeading>(paragraph, data.GetSceneIntroSeparator(), data.GetTimeOfDaySeparator());
}

int32_t QMSceneHeadingTypefillSession::ComputeListType() {
    const std::string paragraph = ParagraphText();
    // An empty paragraph has no part to find, so the default list stands in.
    if (paragraph.empty()) return DefaultListType();
    return CreateElementParser(paragraph)->PartAt(CaretInParagraph());
}

// Takes the first of intros and locations that has entries, and times of day when both are empty,
// whether or not that list has any.
int32_t QMSceneHeadingTypefillSession::DefaultListType() {
    QMSPTextData& data = fText->GetTextData();
    if (!data.GetTypefillSceneIntros().empty()) return Types::kSceneIntros;
    return data.GetTypefillLocations().empty() ? Types::kTimesOfDay : Types::kLocations;
}

std::string QMSceneHeadingTypefillSession::CurrentPart(const std::string& paragraph) {
    // The cast holds because this class's CreateElementParser makes a QMSceneHeading. An override
    // that returns another type would break it. The next line takes ownership of the released
    // pointer.
    const auto* heading = static_cast<QMSceneHeading*>(CreateElementParser(paragraph).release());
    const std::unique_ptr<const QMSceneHeading> owned(heading);
    switch (listType) {
        case Types::kSceneIntros: return heading->GetSceneIntro();
        case Types::kLocations: return heading->GetLocation();
        case Types::kTimesOfDay: return heading->GetTimeOfDay();
        default: return paragraph;
    }
}

bool QMSceneHeadingTypefillSession::HandleIdleTab(const QMTextKeyEvent& event) {
    if (!fManager.IsEnabledFor(event) || ParagraphText().empty()) return false;
    partText.clear();
    return fManager.OpenCurrentList(event);
}

void QMSceneHeadingTypefillSession::AdjustCompletion(std::string& completion) {
    // With ". " as the separator, the intro "INT" is completed as "INT. ", ready for the location.
    if (listType == Types::kSceneIntros) completion += fText->GetTextData().GetSceneIntroSeparator();
}

// Character cues ---------------------------------------------------------

void QMCharacterTypefillSession::Reset() {
    QMTypefillSession::Reset();
    fGuess.clear();
}

// The continued mark the script adds to a cue ("(CONT'D)") is no part the
// writer completes: the cue is read up to where the mark starts.
int32_t QMCharacterTypefillSession::ContinuedMarkAt(const std::string& paragraph) {
    // Mark and paragraph go through the same conversions, so case and quote style do not matter.
    // The offset found is then used on the unconverted paragraph, which requires that the
    // conversions keep every character's position.
    const std::string mark = QMUpperASCII(QMStraightenQuotes(Lists().ContinuedMark()));
    // An empty mark would be found at offset 0 and cut every cue down to nothing.
    if (mark.empty()) return -1;
    const size_t at = QMUpperASCII(QMStraightenQuotes(paragraph)).find(mark);
    return at == std::string::npos ? -1 : int32_t(at);
}

std::string QMCharacterTypefillSession::CueText(const std::string& paragraph) {
    const int32_t mark = ContinuedMarkAt(paragraph);
    // With the mark "(CONT'D)", the paragraph "ANNA (CONT'D)" has it at 5 and gives "ANNA ",
    // trailing space included.
    return mark < 0 ? paragraph : paragraph.substr(0, size_t(mark));
}

std::unique_ptr<QMTextElement> QMCharacterTypefillSession::CreateElementParser(const std::string& paragraph) {
    return std::make_unique<QMCharacterElement>(CueText(paragraph));
}

int32_t QMCharacterTypefillSession::ComputeListType() {
    const std::string paragraph = ParagraphText();
    if (paragraph.empty()) return DefaultListType();
    return QMCharacterElement(CueText(paragraph)).PartAt(CaretInParagraph());
}

int32_t QMCharacterTypefillSession::DefaultListType() {
    return fText->GetTextData().GetTypefillCharacters().empty() ? Types::kExtensions : Types::kCharacters;
}

std::string QMCharacterTypefillSession::CurrentPart(const std::string& paragraph) {
    const QMCharacterElement cue(CueText(paragraph));
    if (listType == Types::kCharacters) return cue.GetNamePart();
    if (listType == Types::kExtensions) return cue.GetExtensionPart();
    return paragraph;
}

bool QMCharacterTypefillSession::CanStartAtCaret() {
    return QMCharacterElement(CueText(ParagraphText())).CanCompleteAt(CaretInParagraph());
}

// Text in the paragraph hides the guess without dropping it, so it is offered again if the
// paragraph is emptied.
std::string QMCharacterTypefillSession::GetGuess() { return ParagraphText().empty() ? fGuess : std::string(); }

bool QMCharacterTypefillSession::AcceptGuess() {
    if (!ParagraphText().empty() || fGuess.empty()) return false;
    // The guess is cleared before the insertion so that it is used once. Setting keyHandled then
    // keeps KeyProcessed from opening a list on the inserted name.
    const std::string guess = fGuess;
    fGuess.clear();
    fManager.InsertText(guess);
    keyHandled = true;
    return true;
}

bool QMCharacterTypefillSession::HandleIdleReturn() {
    AcceptGuess();
    return false;
}

void QMCharacterTypefillSession::ComputeGuess() {
    if (!fManager.GuessCharacters) return;
    QMScript& script = fText->GetScript();
    const auto bare = QMScript::QMBareName::kYes;
    const auto last = script.FindPreviousCharacter(std::max(Caret() - 1, 0), bare);
    // A cue at offset 0 has none before it, and searching from last.offset - 1 would start at -1.
    // A scene heading on the way back also rules out a guess, since the exchange does not reach
    // across scenes.
    if (last.offset <= 0 || last.passedSceneHeading) return;
    const auto before = script.FindPreviousCharacter(last.offset - 1, bare);
    // A cue at the very start of the script is a cue like any other.
    if (before.offset < 0 || before.passedSceneHeading) return;
    if (!QMTypefillLists(*fText).IsKnownCharacter(before.name)) return;
    fGuess = before.name;
    fManager.DrawSuggestion();
}

bool QMCharacterTypefillSession::HandleSpecialKey(const QMTextKeyEvent& event) {
    if (!event.IsCharacter('(')) return false;
    const std::string paragraph = ParagraphText();
    const int32_t mark = ContinuedMarkAt(paragraph);
    const int32_t start = ParagraphStart();
    const int32_t to = mark < 0 ? int32_t(paragraph.size()) : mark;
    // The caret goes to the end of the cue, before any continued mark, because CanCompleteAt and
    // the insertion both work from the caret.
    fText->SetSelection({start + to, start + to});
    const QMCharacterElement cue(CueText(paragraph));
    if (!fManager.IsEnabledFor(event) || !cue.CanCompleteAt(CaretInParagraph())) return false;
    if (!cue.HasExtension()) {
        // A space is added only where none stands: "ANNA" becomes "ANNA (", while "ANNA (CONT'D)"
        // is split after its space and takes a bare "(".
        const char before = to > 0 ? paragraph[size_t(to - 1)] : ' ';
        fManager.InsertText(to > 0 && before != ' ' && before != '\t' ? " (" : "(");
    }
    // The list type is computed after the insertion, when the caret is in its new place, and
    // before CurrentPart, which reads it.
    listType = ComputeListType();
    partText = CurrentPart(ParagraphText());
    fManager.ShowMatches(partText);
    // The new extension stands before the continued mark: a space keeps
    // the two apart, and the caret stays after the "(" typed.
    const int32_t caret = Caret();
    if (caret < fText->GetTextLength() && fText->GetText(QMGenericRange<int>(caret, caret + 1)) == "(") {
        fText->InsertText(" ", QMRangeSpec(caret, caret));
        fText->SetSelection({caret, caret});
    }
    return true;
}

// A waiting guess takes the Tab first. Otherwise the Tab moves from the name to the extension,
// turning "ANNA" into "ANNA (", provided the setting is on and the caret is in the name part. In
// other cases it is left to the text.
bool QMCharacterTypefillSession::HandleIdleTab(const QMTextKeyEvent&) {
    if (AcceptGuess()) return true;
    const std::string paragraph = ParagraphText();
    const QMCharacterElement cue(paragraph);
    if (paragraph.empty() || cue.PartAt(CaretInParagraph()) != Types::kCharacters ||
        !fManager.TabToCharacterExtension || !cue.CanCompleteAt(CaretInParagraph()))
        return false;
    fManager.InsertText(" (");
    fManager.Update(true);
    return true;
}
