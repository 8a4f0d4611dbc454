// The script window's reading aloud: Play, Pause, Stop, Rewind, Fast
// Forward, Read Along and Assign Voices. The window makes its player on
// the first of these commands, while the program has a speech engine;
// without one every item is greyed and the commands do nothing.

#include <QToolBar>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSPCommandServices.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMTextToSpeechEngine.h"
#include "QMTextToSpeechPlayer.h"
#include "QPChildFrame.h"
#include "QPTextDisplay.h"
#include "QPEditCharacterVoicesSheet.h"
#include "QPMainFrameInterface.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "QPTxWindow.h"

namespace {

constexpr const char* kSilentReading = "No sound device was found: the script is read without sound.";
// Long enough to be read; the key hints leave it standing meanwhile.
constexpr int kSilentReadingNoticeMs = 10000;

bool IsSpeechCommand(int32_t id) {
    switch (id) {
        case QMCommandIDs::kSpeechControl:
        case QMCommandIDs::kPlay:
        case QMCommandIDs::kPause:
        case QMCommandIDs::kStop:
        case QMCommandIDs::kRewind:
        case QMCommandIDs::kFastForward:
        case QMCommandIDs::kReadAlong:
        case QMCommandIDs::kAssignVoices: return true;
        default: return false;
    }
}

// Shows the Speech tool bar when it is hidden (never hides it).
void ShowSpeechToolbar() {
    if (QPMainFrameInterface* frame = QPMainFrameInterface::Get()) frame->ShowToolbar(QMCommandIDs::kSpeechToolbar);
}

// With the ribbon in use its one Play button reads Pause while the script
// is read, and Play again (the classic view has both buttons).
void ShowRibbonPause(bool pause) {
    QPMainFrameInterface* frame = QPMainFrameInterface::Get();
    if (frame != nullptr && frame->IsRibbonShown()) frame->ShowRibbonPause(pause);
}

void SayReadingSilently() {
    QMTextToSpeechEngine* engine = QMTextToSpeechEngine::Get();
    if (engine == nullptr || engine->GetBinding().IsAudible()) return;
    if (QPMainFrameInterface* frame = QPMainFrameInterface::Get()) frame->ShowNotice(kSilentReading, kSilentReadingNoticeMs);
}

}  // namespace

QMTextToSpeechPlayer* QPChildFrame::MakePlayer() {
    if (fPlayer) return fPlayer.get();
    if (!QMTextToSpeechEngine::IsAvailable()) return nullptr;
    fPlayer = std::make_unique<QMTextToSpeechPlayer>([this] {
        QMTextToSpeechPlayer::Target target;
        QPSPDisplay* display = fPanes != nullptr ? fPanes->ScriptDisplay() : nullptr;
        if (display == nullptr) return target;
        if (fSpeechDisplay == nullptr || &fSpeechDisplay->GetWindow() != display) {
            QObject::disconnect(fSpeechPaneGone);
            fSpeechDisplay = std::make_unique<QPTextDisplay>(*display);
            // The pane read can go while the window stays (an unsplit):
            // its going tells the player, which stops.
            fSpeechPaneGone = QObject::connect(display, &QObject::destroyed, this, [this] { fSpeechDisplay.reset(); });
        }
        target.display = fSpeechDisplay.get();
        target.text = &fDocument->GetScriptDocument().GetSPText();
        return target;
    });
    return fPlayer.get();
}

bool QPChildFrame::OnSpeechCommand(int32_t commandID) {
    if (!IsSpeechCommand(commandID)) return false;
    if (commandID == QMCommandIDs::kAssignVoices) {
        // Every window stops reading while voices are edited.
        if (QMNotificationCenter* centre = QMNotificationCenter::Instance())
            centre->PostNamedMessage(QMNotificationNames::kEditingVoices, nullptr);
        if (QPRunCharacterVoicesSheet(fDocument->GetScriptDocument().GetSPText(), this))
            fDocument->GetScriptDocument().SetModified(true);
        return true;
    }
    QMTextToSpeechPlayer* player = MakePlayer();
    if (player == nullptr) return true;
    switch (commandID) {
        case QMCommandIDs::kSpeechControl:
        case QMCommandIDs::kPlay: {
            if (player->IsPaused()) {
                player->Resume();
            } else {
                QMSPText& text = fDocument->GetScriptDocument().GetSPText();
                const QMGenericRange<int> selection = text.GetSelectionRange();
                if (!selection.IsEmpty()) {
                    player->Speak(QMRangeSpec(selection.GetStart(), selection.GetEnd()));
                } else if (player->GetState() == QMTextToSpeechPlayer::kStopped) {
                    // From the caret to the end of the script.
                    player->Speak(QMRangeSpec(selection.GetStart(), selection.GetStart()));
                }
            }
            SayReadingSilently();
            QPMainFrameInterface* frame = QPMainFrameInterface::Get();
            if (frame != nullptr && frame->IsRibbonShown()) {
                if (player->GetState() == QMTextToSpeechPlayer::kSpeaking) ShowRibbonPause(true);
            } else {
                ShowSpeechToolbar();
            }
            return true;
        }
        case QMCommandIDs::kPause:
            player->Pause();
            if (player->GetState() == QMTextToSpeechPlayer::kPaused) ShowRibbonPause(false);
            return true;
        case QMCommandIDs::kStop:
            player->Stop();
            ShowRibbonPause(false);
            return true;
        case QMCommandIDs::kRewind:
        case QMCommandIDs::kFastForward:
            if (commandID == QMCommandIDs::kRewind)
                player->PreviousParagraph();
            else
                player->NextParagraph();
            if (player->GetState() == QMTextToSpeechPlayer::kSpeaking) ShowRibbonPause(true);
            return true;
        case QMCommandIDs::kReadAlong: player->SetFollow(!player->GetFollow()); return true;
        default: return false;
    }
}

bool QPChildFrame::UpdateSpeechCommand(int32_t commandID, QMCommandUIObject& item) {
    if (!IsSpeechCommand(commandID)) return false;
    // Reading aloud needs the engine and a script that takes edits, as
    // the voices do.
    const bool speech = QMSpeechAvailability::Available() && !fReadOnly && fPanes->ScriptDisplay() != nullptr;
    const QMTextToSpeechPlayer* player = fPlayer.get();
    const bool playing = player != nullptr && player->GetState() == QMTextToSpeechPlayer::kSpeaking;
    const bool active = player != nullptr && player->GetState() != QMTextToSpeechPlayer::kStopped;
    switch (commandID) {
        case QMCommandIDs::kPlay: item.Enable(speech && !playing); break;
        case QMCommandIDs::kPause: item.Enable(speech && playing); break;
        case QMCommandIDs::kStop:
            // Reading that came to its end gives the ribbon its Play back.
            if (player != nullptr && player->GetState() == QMTextToSpeechPlayer::kStopped) ShowRibbonPause(false);
            item.Enable(speech && active);
            break;
        case QMCommandIDs::kReadAlong:
            item.Enable(speech);
            item.SetCheck(player == nullptr || player->GetFollow());
            break;
        default: item.Enable(speech); break;
    }
    return true;
}
