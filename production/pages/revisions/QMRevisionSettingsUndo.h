#pragma once

// The undo record of the Revisions dialog's OK: the script's revision
// settings as they were, and the stretches of text whose marks were taken
// off because their set was deleted. Undo puts both back; its answer
// takes them off again (Redo).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMRevisedRuns.h"
#include "QMRevisionMgr.h"
#include "QMUndoObject.h"
#include "QMUndoable.h"

class QMSPText;

inline constexpr int32_t kQMRevisionSettingsAction = 1027;

class QMRevisionSettingsUndoObject : public QMUndoObject {
public:
    // What the record does when replayed with the runs: marks them with
    // their ids again, or takes their marks off.
    enum class RunsAction { kRemark, kStrip };

    QMRevisionSettingsUndoObject(QMSPText& text, QMRevisionMgr settings, std::vector<QMRevisedRun> runs,
                                 RunsAction action)
        : fText(text), fSettings(std::move(settings)), fRuns(std::move(runs)), fAction(action) {}

    std::unique_ptr<QMUndoObject> Undo() override;
    std::string GetName() const override { return "Revisions"; }
    bool IsEmpty() const override { return false; }

private:
    QMSPText& fText;
    QMRevisionMgr fSettings;
    std::vector<QMRevisedRun> fRuns;
    RunsAction fAction;
};

// Sets the revision id of each run's characters (0 takes the mark off),
// without an undo record of the text's own.
void QMSetRevisionOfRuns(QMSPText& text, const std::vector<QMRevisedRun>& runs, bool strip);

// Opens the record's action on the script text's undo manager: the object
// made is the one given.
class QMRevisionSettingsUndoable : public QMUndoable {
public:
    QMRevisionSettingsUndoable(QMSPText& text, std::unique_ptr<QMUndoObject> record)
        : fText(text), fRecord(std::move(record)) {}
    QMUndoMgr* GetUndoMgr() const override;
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t actionID) override;

private:
    QMSPText& fText;
    std::unique_ptr<QMUndoObject> fRecord;
};
