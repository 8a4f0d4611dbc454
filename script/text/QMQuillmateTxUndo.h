#pragma once

// The undo record of a script's text: the text object's steps, and copies
// of what the script keeps beside the engine text (paragraph data, and the
// locked pages, deleted-text runs and script notes), taken when the action
// opens and put back after the steps are undone. The record that redoes
// is made before anything is undone, so it holds the edited state and
// redoing puts that back the same way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMParagraphRun.h"
#include "QMTxUndo.h"

class QMSPParagraphDataMgr;

// A copy of a script's records that the engine text does not hold; putting
// it back makes them what they were when it was taken.
class QMScriptRecordsSnapshot {
public:
    virtual ~QMScriptRecordsSnapshot() = default;
    virtual void Restore() = 0;
};

// What the script text gives its undo records.
class QMScriptUndoSource {
public:
    virtual ~QMScriptUndoSource() = default;
    virtual QMSPParagraphDataMgr& GetParagraphDataMgr() = 0;
    // The locked pages, deleted-text runs and script notes as they are now;
    // null while the script keeps none of them.
    virtual std::unique_ptr<QMScriptRecordsSnapshot> SnapshotRecords() = 0;
    // After an undo: the paragraphs from `from` to `to` each belong to an
    // element again.
    virtual void KeepElementsWhole(int32_t /*from*/, int32_t /*to*/) {}
};

class QMQuillmateTxUndo : public QMTxUndo {
public:
    // Takes the snapshots at once: they describe the state before the
    // action's edits.
    QMQuillmateTxUndo(int32_t kind, QMTxText& text, QMScriptUndoSource& script);
    ~QMQuillmateTxUndo() override;

    // The script's own actions by name, then the text's.
    std::string GetName() const override;

protected:
    void AfterUndo() override;

private:
    QMScriptUndoSource& fScript;
    std::vector<std::unique_ptr<QMSPParagraphRun>> fParagraphRuns;
    std::unique_ptr<QMScriptRecordsSnapshot> fRecords;
};
