/*
 * Reads a script aloud one paragraph at a time. Speak sets the range and calls ReadNextParagraph,
 * which picks a voice, hands one paragraph to the engine and returns; OnSpeechFinished then calls
 * it again for the next. fNext marks where reading goes on, and fCurrent marks the paragraph in
 * hand, from which NextParagraph and PreviousParagraph step. The display and text are fetched anew
 * before each paragraph, so pointers to them are not relied on from one to the next.
 */
#include "QMTextToSpeechPlayer.h"

#include <algorithm>
#include <exception>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDisplayMgr.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScriptDisplay.h"
#include "QMScriptTextUtilities.h"
#include "QMStringResource.h"
#include "QMStringUtilities.h"
#include "QMTypefillParsers.h"
#include "QMTextDisplay.h"

namespace {

constexpr int32_t kSceneHeadingType = 3;
constexpr int32_t kCharacterType = 5;
constexpr int32_t kDialogueType = 7;
constexpr int32_t kEndOfScriptString = 182;
constexpr const char* kEndOfScript =
    "Quillmate has reached the end of your document.\nDo you want to start reading from the beginning?";

// The main window's active text display, over the active script.
QMTextToSpeechPlayer::Target ActiveTarget() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    if (displays == nullptr) return {};
    QMTextToSpeechPlayer::Target target;
    target.display = displays->GetActiveTextDisplay();
    // A script display brings its own text; with any other display, or none, the text comes from
    // the active document, so a target can have a text without a display.
    if (auto* script = dynamic_cast<QMScriptDisplay*>(target.display)) {
        target.text = &script->GetSPText();
    } else if (auto* document = dynamic_cast<QMSPDocument*>(displays->GetActiveDocument())) {
        target.text = &document->GetSPText();
    }
    return target;
}

}  // namespace

QMTextToSpeechPlayer::QMTextToSpeechPlayer(TargetSource targets)
    : fTargets(targets ? std::move(targets) : TargetSource(&ActiveTarget)), fEngine(QMTextToSpeechEngine::Get()) {
    TakeTarget();
    if (QMNotificationCenter* centre = QMNotificationCenter::Instance()) {
        centre->AddObserver(this, QMNotificationNames::kEditingVoices);
        centre->AddObserver(this, QMNotificationNames::kTextPaneDestroyed);
    }
}

QMTextToSpeechPlayer::~QMTextToSpeechPlayer() {
    // The engine was handed this object as its listener in Speak, so speech must end before the
    // object goes.
    if (fEngine != nullptr && fState != kStopped) fEngine->Stop();
    if (QMNotificationCenter* centre = QMNotificationCenter::Instance()) centre->RemoveObserver(this, "");
}

void QMTextToSpeechPlayer::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    if (name == QMNotificationNames::kEditingVoices) {
        Stop();
    } else if (name == QMNotificationNames::kTextPaneDestroyed && fDisplay != nullptr &&
               notification.GetSender() == static_cast<const QMTextDisplay*>(fDisplay)) {
        // The pane being read is gone: reading stops, and the next start
        // takes the pane then active.
        Stop();
        fDisplay = nullptr;
        // Both ranges are offsets into the text of the lost pane, so they go back to the start and
        // are not applied to another text.
        fNext = QMGenericRange<int>(0, 0);
        fCurrent = QMGenericRange<int>(0, 0);
    }
}

void QMTextToSpeechPlayer::TakeTarget() {
    const Target target = fTargets();
    fDisplay = target.display;
    fText = target.text;
}

void QMTextToSpeechPlayer::OnSpeechFinished() {
    // After a stop nothing more is read, but the finished notice below is still posted. A finish
    // that comes while paused moves on as speaking.
    if (fState != kStopped) {
        fState = kSpeaking;
        ReadNextParagraph();
    }
    if (QMNotificationCenter* centre = QMNotificationCenter::Instance())
        centre->PostNamedMessage(QMNotificationNames::kFinishedSpeaking, nullptr);
}

bool QMTextToSpeechPlayer::Speak(const QMRangeSpec& range) {
    TakeTarget();
    QMSPText* text = ScriptText();
    if (text == nullptr || fEngine == nullptr) {
        // Only a script is read aloud.
        fState = kStopped;
        return false;
    }
    const QMGenericRange<int> resolved = text->Resolve(range);
    fNext = resolved;
    fCurrent = resolved;
    // A range with some length limits reading to a selection; an empty one, such as 40 to 40,
    // reads on from the paragraph at 40. While the engine is paused the earlier mode is kept.
    if (!fEngine->IsPaused()) fSelectionMode = !resolved.IsEmpty();
    // The skipped names are copied at each start, and ReadNextParagraph uses this copy until the
    // next one.
    fSkipped = text->GetTextData().GetVoicePrefs().GetSkippedElements();
    fState = kSpeaking;
    return ReadNextParagraph();
}

bool QMTextToSpeechPlayer::AskToStartAgain() const {
    std::string message;
    try {
        message = QMStringResource(kEndOfScriptString).GetString();
    } catch (const std::exception&) {
        // No string table: the built-in text below.
    }
    // Covers both a failed lookup and an empty string, so the question is never blank.
    if (message.empty()) message = kEndOfScript;
    return ShowAlert(message, "", kQMAlertButtonsYesNo, InformationDialogType()) == kQMAlertYes;
}

std::string QMTextToSpeechPlayer::SpeakerAt(QMSPText& text, int32_t paragraphStart) const {
    int32_t at = paragraphStart;
    // Walks back a paragraph at a time to the nearest character cue, so a speech of several
    // paragraphs finds the cue above it.
    for (;;) {
        const QMGenericRange<int> paragraph = text.GetParagraphRange(at);
        if (text.GetTypeCodeAt(paragraph.GetStart()) == kCharacterType) {
            std::string cue = text.GetText(paragraph);
            while (!cue.empty() && (cue.back() == '\r' || cue.back() == '\n')) cue.pop_back();
            return TrimWhiteSpace(StripCharacterExtension(cue, true), true);
        }
        if (paragraph.GetStart() <= 0) return {};
        // One before the start lies in the previous paragraph: from a paragraph at 60, position 59
        // is looked up next.
        at = paragraph.GetStart() - 1;
    }
}

std::string QMTextToSpeechPlayer::ActorNameFor(QMSPText& text, int32_t paragraphStart, int32_t typeCode) const {
    QMSPTextData& data = text.GetTextData();
    // Everything but dialogue is spoken by the narrator's actor.
    if (typeCode != kDialogueType) return data.GetVoicePrefs().GetNarrator().GetActorName();
    // Cue and character name are both put in upper case, so the way the writer typed them does not
    // matter. A speaker who is not among the characters gives an empty actor name.
    const std::string speaker = ToAsciiUpper(SpeakerAt(text, paragraphStart));
    for (const QMCharacter& character : data.GetTypefillCharacters())
        if (ToAsciiUpper(character.GetName()) == speaker) return character.GetActorName();
    return {};
}

bool QMTextToSpeechPlayer::ReadNextParagraph() {
    // The pane read may have gone (unsplit, another view) since the last
    // paragraph: the display is asked for anew.
    TakeTarget();
    QMSPText* text = ScriptText();
    if (text == nullptr || fEngine == nullptr) {
        fState = kStopped;
        return false;
    }
    const int32_t length = text->GetTextLength();
    // The question comes only when a call begins at the end of the text, that is, after the last
    // paragraph has been spoken or when reading is started there.
    if (fNext.GetStart() >= length) {
        if (!AskToStartAgain()) {
            fState = kStopped;
            return false;
        }
        fNext.SetStart(0);
    }
    QMVoiceSpec voice;
    // Each pass either speaks one paragraph and returns, or steps over an unread one. fNext moves
    // at least one character past the paragraph's start, so even an empty range cannot hold the
    // loop in place.
    for (;;) {
        const QMGenericRange<int> paragraph = text->GetParagraphRange(fNext.GetStart());
        const QMElement* element = text->GetElementAt(paragraph.GetStart());
        const int32_t typeCode = text->GetTypeCodeAt(paragraph.GetStart());
        // Outside a selection the whole paragraph is read, from its start.
        fCurrent = fSelectionMode ? fNext : QMGenericRange<int>(paragraph.GetStart(), paragraph.GetStart());
        // A paragraph's range ends past its closing return.
        fNext.SetStart(std::max(paragraph.GetEnd(), paragraph.GetStart() + 1));
        // Ends a selection. For 40 to 90 over paragraphs 30-60 and 60-95, fNext starts at 40, then
        // 60, then 95; 95 is past 90, so reading stops there.
        if (fSelectionMode && fCurrent.GetStart() >= fCurrent.GetEnd()) break;

        const std::string actorName = ActorNameFor(*text, paragraph.GetStart(), typeCode);
        // The first actor with the name gives the voice; when none has it, `voice` keeps the value
        // it had.
        for (const QMActor& actor : text->GetTextData().GetActors()) {
            if (actor.GetName() == actorName) {
                voice = actor.GetVoiceSpec();
                break;
            }
        }
        if (IsElementRead(element != nullptr ? element->GetName() : std::string())) {
            std::string words = text->GetText(paragraph);
            while (!words.empty() && (words.back() == '\r' || words.back() == '\n')) words.pop_back();
            const std::string spoken = SpokenText(std::move(words), typeCode);
            if (fFollow && fDisplay != nullptr) {
                fDisplay->SelectRangeAndShow(QMTextDisplay::kShowInThirds,
                                             QMRangeSpec(paragraph.GetStart(), paragraph.GetEnd()));
            }
            // Only one paragraph is handed over; fNext already points past it when
            // OnSpeechFinished asks for more.
            fEngine->Speak(spoken, voice, this);
            return true;
        }
        // When only unread paragraphs are left, reading ends here without the question about
        // starting again.
        if (fNext.GetStart() >= length) break;
    }
    fState = kStopped;
    return false;
}

bool QMTextToSpeechPlayer::IsElementRead(const std::string& elementName) const {
    QMSPText* text = ScriptText();
    if (text != nullptr) {
        const QMElement* dialogue = text->GetElementList().GetDialogueElement();
        // Dialogue is read even when its name is among the skipped ones.
        if (dialogue != nullptr && dialogue->GetName() == elementName) return true;
    }
    // The set holds names in upper case, as SaveElementChecks stores them, so the name is raised
    // before the lookup.
    return fSkipped.count(ToAsciiUpper(elementName)) == 0;
}

std::string QMTextToSpeechPlayer::SpokenText(std::string text, int32_t typeCode) {
    text = QMStraightenQuotes(std::move(text));
    // The new text is five characters long, so the search goes on after it and does not find the
    // same dots again. "Wait...what" becomes "Wait ... what".
    for (size_t at = text.find("..."); at != std::string::npos; at = text.find("...", at + 5))
        text.replace(at, 3, " ... ");
    // Only the opening of a scene heading is spelled out: "INT. HOUSE" becomes "Interior HOUSE",
    // while a second abbreviation later in the line stays.
    if (typeCode == kSceneHeadingType && text.size() > 3) {
        if (QMStartsIgnoringCase(text, "EXT.")) {
            text.replace(0, 4, "Exterior");
        } else if (QMStartsIgnoringCase(text, "INT.")) {
            text.replace(0, 4, "Interior");
        }
    }
    return text;
}

// The engine is only steered while this player's text is the one spoken.
void QMTextToSpeechPlayer::Stop() {
    if (fEngine != nullptr && fState != kStopped) fEngine->Stop();
    fState = kStopped;
}

void QMTextToSpeechPlayer::Pause() {
    if (fState == kStopped) return;
    // Pausing twice reaches the engine once, since an engine already paused is left alone.
    if (fEngine != nullptr && !fEngine->IsPaused()) fEngine->Pause();
    fState = kPaused;
}

void QMTextToSpeechPlayer::Resume() {
    if (fState == kStopped) return;
    if (fEngine != nullptr && fEngine->IsPaused()) fEngine->Resume();
    fState = kSpeaking;
}

// Answers from the engine and not from fState, so the two can differ.
bool QMTextToSpeechPlayer::IsPaused() const { return fEngine != nullptr && fEngine->IsPaused(); }

void QMTextToSpeechPlayer::NextParagraph() {
    Stop();
    TakeTarget();
    QMSPText* text = ScriptText();
    if (text == nullptr) return;
    // The end of a paragraph's range is the start of the next: while 30-60 is read, this gives 60.
    // In the last paragraph it gives the end of the text, where Speak leads to the question about
    // starting again.
    const int32_t at = text->GetParagraphRange(fCurrent.GetStart()).GetEnd();
    fCurrent = QMGenericRange<int>(at, at);
    fNext = fCurrent;
    text->SetSelection(fCurrent);
    // The range is empty on purpose: reading goes on from here and is not held to a selection.
    Speak(QMRangeSpec(at, at));
}

void QMTextToSpeechPlayer::PreviousParagraph() {
    Stop();
    TakeTarget();
    QMSPText* text = ScriptText();
    if (text == nullptr) return;
    // Unread paragraphs are stepped over, back to a read one or the top.
    int32_t at = fCurrent.GetStart();
    for (;;) {
        const int32_t start = text->GetParagraphRange(at).GetStart();
        // Steps to the start of the paragraph before: from 60, position 59 lies in 30-60 and gives
        // 30. At the top it stays at 0.
        at = start <= 0 ? 0 : text->GetParagraphRange(start - 1).GetStart();
        const QMElement* element = text->GetElementAt(at);
        // IsElementRead looks in fSkipped, which Speak refreshes only later, so the current
        // settings are fetched here first.
        fSkipped = text->GetTextData().GetVoicePrefs().GetSkippedElements();
        // Position 0 is accepted even if its element is unread, which ends the loop; Speak then
        // steps forward to the first paragraph that is read.
        if (at > 0 && !IsElementRead(element != nullptr ? element->GetName() : std::string())) continue;
        break;
    }
    fCurrent = QMGenericRange<int>(at, at);
    text->SetSelection(fCurrent);
    Speak(QMRangeSpec(at, at));
}

void QMTextToSpeechPlayer::ReadSelection() {
    TakeTarget();
    if (fDisplay == nullptr) return;
    // Takes the selection before the old speech is stopped and passes it on by value. An empty
    // selection reads on from the caret.
    const QMGenericRange<int> selection = fDisplay->GetSelectionRange();
    fNext = selection;
    Stop();
    Speak(QMRangeSpec(selection.GetStart(), selection.GetEnd()));
}

void QMTextToSpeechPlayer::ResetToSelectionStart() {
    if (fDisplay == nullptr) return;
    const int32_t start = fDisplay->GetSelectionRange().GetStart();
    // Moves only the place where the next paragraph is taken from; speech in progress, fCurrent
    // and fState stay as they are.
    fNext = QMGenericRange<int>(start, start);
}
