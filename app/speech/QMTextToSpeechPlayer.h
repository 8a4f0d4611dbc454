#pragma once

// Reads a script aloud, one paragraph at a time: dialogue in the voice of
// the actor the speaking character is given, every other paragraph in the
// voice of the narrator's actor, leaving out the element types the
// script's voice settings skip (Dialogue is always read). While follow is
// on, the paragraph being read is selected and scrolled into view. When
// the engine has spoken a paragraph the next one starts; reading stops at
// the end of the range it was started on, or at the end of the script
// after the writer declines to start again at the top.
//
//   stopped --Speak--> speaking --Pause--> paused --Resume--> speaking
//   any --Stop, the voices being edited, or its pane destroyed--> stopped
//
// Main thread only. The script document owns one player for its life and
// destroys it before its panes.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "QMGenericRange.h"
#include "QMObserver.h"
#include "QMTextToSpeechEngine.h"

class QMRangeSpec;
class QMSPText;
class QMTextDisplay;

class QMTextToSpeechPlayer : public QMSpeechCallbackObject, public QMObserver {
public:
    enum State : int32_t { kStopped = 0, kSpeaking = 1, kPaused = 2 };
    // The display to read and its script text; by default the main
    // window's active text display and the active script. Asked when the
    // player is made and at every start.
    struct Target {
        QMTextDisplay* display = nullptr;
        QMSPText* text = nullptr;
    };
    using TargetSource = std::function<Target()>;

    explicit QMTextToSpeechPlayer(TargetSource targets = {});
    ~QMTextToSpeechPlayer() override;
    QMTextToSpeechPlayer(const QMTextToSpeechPlayer&) = delete;
    QMTextToSpeechPlayer& operator=(const QMTextToSpeechPlayer&) = delete;

    void OnSpeechFinished() override;
    void OnWordBoundary(int32_t, int32_t) override {}
    // Another reader (another window, a voice preview) took the engine.
    void OnSpeechCancelled() override { fState = kStopped; }

    // Starts reading at the top of the paragraph that holds the range's
    // start; a non-empty range is read to its end, an empty one to the end
    // of the script. Answers whether a paragraph is being spoken.
    virtual bool Speak(const QMRangeSpec& range);
    virtual void Stop();
    State GetState() const { return fState; }
    // Where the paragraph being read starts.
    int32_t GetPosition() const { return fCurrent.GetStart(); }
    void Pause();
    void Resume();
    bool IsPaused() const;
    // Steps to the next paragraph, or back to the previous read one, and
    // reads from there.
    void NextParagraph();
    void PreviousParagraph();
    void ReadSelection();
    void ResetToSelectionStart();

    void SetFollow(bool follow) { fFollow = follow; }
    bool GetFollow() const { return fFollow; }
    bool IsElementRead(const std::string& elementName) const;
    bool ReadNextParagraph();

    // The words the engine is given for a paragraph's text: typographic
    // quotes made plain, "..." spaced, and a heading's INT. and EXT. read
    // as words. `typeCode` is the paragraph's element type.
    static std::string SpokenText(std::string text, int32_t typeCode);

    // Stops when the writer starts editing the voices, and when the
    // display it reads is destroyed ("Text Pane Destroyed").
    void Notify(const QMNotification& notification) override;

private:
    QMSPText* ScriptText() const { return fText; }
    void TakeTarget();
    // The actor that reads the paragraph at the offset: the speaking
    // character's for dialogue, else the narrator's.
    std::string ActorNameFor(QMSPText& text, int32_t paragraphStart, int32_t typeCode) const;
    std::string SpeakerAt(QMSPText& text, int32_t paragraphStart) const;
    // Yes on the end-of-script question.
    bool AskToStartAgain() const;

    TargetSource fTargets;
    QMTextDisplay* fDisplay = nullptr;
    QMSPText* fText = nullptr;
    QMTextToSpeechEngine* fEngine = nullptr;
    QMGenericRange<int> fNext{0, 0};
    QMGenericRange<int> fCurrent{0, 0};
    State fState = kStopped;
    bool fFollow = true;
    bool fSelectionMode = false;
    std::set<std::string> fSkipped;
};
