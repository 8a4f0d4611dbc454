#pragma once

// The heart of the spelling dialog, free of any window: it walks the active
// text from the insertion point (or through the selection) problem by
// problem, selects each problem in the text and carries out the writer's
// answers (replace, replace all, ignore once, ignore all, learn, delete,
// skip). At the end of a pass it asks whether to go on (into the rest of
// the script after a selection, or from the beginning after a start inside
// the script) and finally says that the check is complete. A window
// derives from it, shows what it finds and, told by Hear what a
// notification did to the run, what the run has become.

#include <cstdint>
#include <memory>
#include <string>

#include "QMFindReplace.h"
#include "QMObserver.h"
#include "QMSpellCheck.h"

class QMTxTextSpellMgr;
class QMTextInterface;

class QMSpellCheckDialog : public QMTxFindReplace, public QMObserver {
public:
    // The engine's checking context of the dialog.
    static constexpr int32_t kContext = 1;
    static constexpr int32_t kNoRun = -1;

    // The questions and the message at the ends of a pass.
    static constexpr const char* kSelectionChecked = "Quillmate has finished checking the selection.";
    static constexpr const char* kCheckRest = "Do you want to check the rest of the script?";
    static constexpr const char* kComplete = "The spelling check is complete.";
    static constexpr const char* kEndReached = "Quillmate has reached the end of your script.";
    static constexpr const char* kContinueFromStart = "Do you want to continue checking from the beginning?";

    // Listens for selection, pane and document changes.
    QMSpellCheckDialog();
    ~QMSpellCheckDialog() override;
    QMSpellCheckDialog(const QMSpellCheckDialog&) = delete;
    QMSpellCheckDialog& operator=(const QMSpellCheckDialog&) = delete;

    // The answers; each does nothing without a run, and those that need a
    // selection beep without one. Each edit is one undo step.
    virtual void Replace(const std::string& replacement);
    // Every occurrence of the selected word in the script, whole words of
    // the same case.
    virtual void ReplaceAllOccurrences(const std::string& replacement);
    virtual void Learn();
    virtual void IgnoreAll();
    virtual void IgnoreOnce();
    // The word in question: the selected text.
    virtual std::string GetWord();
    // Deletes the selection, with the character before it when asked (the
    // blank before a repeated word).
    virtual void DeleteSelection(bool withPrecedingCharacter);
    virtual void Skip();

    // What a notification did to the run.
    enum class Heard {
        kNothing,
        kRunSelectionMoved,  // the selection of the run's text changed
        kKept,               // the selection still is the last problem
        kRestarted,          // a new run began
        kStopped,            // the run ended
    };

    // Starts a run from the current selection.
    void Begin();
    // The next problem of the run (asking at the ends of passes); nothing
    // found when the run ended.
    QMSpellingProblem FindNextProblem();
    bool AskToContinue();
    // Begins a new run unless the selection still is the last problem;
    // true when it did.
    bool Restart();
    void Stop();
    void SelectRange(const QMGenericRange<int>& range);
    void ExtendRangeToEnd();
    // Restarts the run on the active pane, or stops it without one.
    Heard Update();
    // Carries out what the notification asks of the run and says what
    // that was; Notify does the same for a dialog without a window.
    Heard Hear(const QMNotification& notification);
    void Notify(const QMNotification& notification) override;

    bool IsFinished() const { return fFinished; }
    bool IsLearnAllowed() const { return fLearnAllowed; }
    void SetLearnAllowed(bool allowed) { fLearnAllowed = allowed; }
    bool HasRun() const { return fSession != nullptr; }
    QMTxTextSpellMgr* GetSession() const { return fSession.get(); }
    int32_t GetPosition() const { return fPosition; }
    int32_t GetRangeEnd() const { return fRangeEnd; }

protected:
    virtual void Beep();
    // Asks through the program's alert; answers true for Yes.
    virtual bool AskYesNo(const std::string& message, const std::string& detail);
    virtual void Tell(const std::string& message);

private:
    QMTextInterface* ActiveText();
    QMGenericRange<int> WordAround(QMTextInterface& text, int32_t offset);
    void TeachScriptWords(QMSPText& script);
    // The run is over the text the active pane shows; a run over another
    // text (the writer switched windows, or its document closed) must not
    // act, as its text may be gone.
    bool OnActiveText();

    std::shared_ptr<QMTxTextSpellMgr> fSession;
    const QMTextInterface* fSessionText = nullptr;  // compared, never used
    const void* fSessionSender = nullptr;           // its text's notifications
    bool fCheckingSelection = false;
    bool fLearnAllowed = true;
    int32_t fPosition = 0x7FFFFFFF;
    int32_t fRangeEnd = 0;
    int32_t fProblemStart = 0x7FFFFFFF;
    int32_t fProblemEnd = 0;
    int32_t fFirstStart = kNoRun;
    bool fWrapRequested = false;
    bool fWrapped = false;
    bool fFinished = false;
};
