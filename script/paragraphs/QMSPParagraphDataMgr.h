#pragma once

// The script text's paragraph data: its runs, streamed as a counted vector
// of run records ("VectorSize", "Object_1" ...). Writing drops the runs
// that hold nothing.

#include <memory>
#include <vector>

#include "QMParagraphDataMgr.h"
#include "QMParagraphRun.h"
#include "QMStreamObject.h"

// Compiled once, optimised, in QMSPParagraphDataMgr.cpp, rather than in
// every file that uses the manager.
extern template class QMParagraphDataMgr<QMSPParagraphRun>;

class QMSPParagraphDataMgr : public QMParagraphDataMgr<QMSPParagraphRun>, public QMStreamObject {
public:
    // Replaces the runs; a count the data cannot hold is "Corrupted file",
    // found before anything is allocated.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    void RemoveEmptyRuns() const;

    // Copies of the runs, and the runs made copies of those: what undo
    // keeps of the paragraph data and puts back.
    std::vector<std::unique_ptr<QMSPParagraphRun>> CopyRuns() const;
    void SetRuns(const std::vector<std::unique_ptr<QMSPParagraphRun>>& runs);
};

inline QMSPParagraphRun* RunOf(QMAbstractParagraphRun* run) { return static_cast<QMSPParagraphRun*>(run); }
