#pragma once

// Keeps the CONT'D mark of character cues current in the background: a
// character who speaks again in the same scene with only action between
// gets the script's continued text after the name, and a cue that stops
// being such a repeat loses it. Runs once per idle period (after 500 ms of
// idleness) while edits or a change of the setting left work pending, and
// takes the work off as it finishes it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QMGenericRange.h"
#include "QMPendingStretch.h"
#include "QMPeriodicAction.h"
#include "QMTextPiece.h"

class QMPeriodicActionInvoker;
class QMScript;

// One cue a pass changes: the mark added to it or taken away.
struct QMContinuedChange {
    int32_t paragraphStart = 0;
    bool add = false;
    friend bool operator==(const QMContinuedChange&, const QMContinuedChange&) = default;
};

// How a pass finds its cues: by the engine text's style runs and bytes
// where the script has one, or by paragraph objects (any script text).
enum class QMContinuedsWalk { kFastest, kParagraphs };

class QMAutoContinuedsProcessor : public QMPeriodicAction {
public:
    explicit QMAutoContinuedsProcessor(QMScript& script);
    ~QMAutoContinuedsProcessor() override;
    QMAutoContinuedsProcessor(const QMAutoContinuedsProcessor&) = delete;
    QMAutoContinuedsProcessor& operator=(const QMAutoContinuedsProcessor&) = delete;

    // One pass: a changed setting queues the whole text, then the pending
    // scenes are processed.
    void Perform() override;
    bool IsReady() override { return HasPendingWork(); }
    bool HasPendingWork() const { return fPending.IsPending(); }

    // The text changed at `first` by `delta` characters: the pending work
    // follows and takes the edited stretch in.
    void TextChanged(int32_t first, int32_t delta);
    void AddPendingRange(QMGenericRange<int> range) { fPending.Add(range); }
    // Every scene the range overlaps, with the mark added or taken away.
    void ProcessRange(QMGenericRange<int> range, QMContinuedsWalk walk = QMContinuedsWalk::kFastest);
    // The cues of the scenes the range overlaps that gain or lose the mark,
    // in text order; cues that hold the caret are queued as pending work
    // instead. Both walks find the same.
    std::vector<QMContinuedChange> CollectChanges(QMGenericRange<int> range,
                                                  QMContinuedsWalk walk = QMContinuedsWalk::kFastest);
    // The whole text, by the setting as it stands now (a script read from
    // a file, or switched since the last idle pass, has not been seen by a
    // pass yet); printing runs it before it lays out its pages.
    void ProcessWholeText();
    // Takes every automatic mark out of the script.
    void RemoveAllContinueds();

    // The continued text occurs in the cue, curly quotes read as straight.
    static bool HasContinued(const std::string& cue, const std::string& continued);
    // The cue's part from its first "(" on is "(V.O.)" in any case.
    static bool IsVoiceOverCue(const std::string& cue);

private:
    // The mark the cue of the paragraph takes, at the cue's end; none when
    // it has one or there is no continued text.
    std::optional<QMTextPiece> ContinuedPiece(int32_t paragraphStart);
    // Removes one mark; false when the cue had none.
    bool RemoveContinued(int32_t paragraphStart);
    // The paragraph's text without its closing return.
    QMGenericRange<int> CueRange(int32_t paragraphStart);

    QMScript& fScript;
    bool fAutomatic;
    QMPendingStretch fPending;
    // Last, so that no pass runs while the members go.
    std::unique_ptr<QMPeriodicActionInvoker> fInvoker;
};
