#pragma once

// The locked pages of a script text, as far as its data record carries
// them: one page run per locked page, in text order.
// FIXME: locking, unlocking, labels and following edits come with the
// locked pages themselves; a label missing after a read stays empty.

#include <cstdint>
#include <string>
#include <vector>

#include "QMStreamObject.h"

class QMPageRun : public QMStreamObject {
public:
    QMPageRun() = default;
    QMPageRun(int32_t position, int32_t levelIndex, int32_t lockLevel, std::string pageNumber)
        : fPosition(position), fLevelIndex(levelIndex), fLockLevel(lockLevel), fPageNumber(std::move(pageNumber)) {}

    // Position, level index, lock level, page number; the revision at
    // creation is not stored.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    int32_t GetPosition() const { return fPosition; }
    const std::string& GetPageNumber() const { return fPageNumber; }
    int32_t GetRevisionIDAtPageCreation() const { return fRevisionIDAtPageCreation; }

    friend bool operator==(const QMPageRun& a, const QMPageRun& b) {
        return a.fPosition == b.fPosition && a.fLockLevel == b.fLockLevel && a.fLevelIndex == b.fLevelIndex &&
               a.fPageNumber == b.fPageNumber;
    }

private:
    int32_t fPosition = 0;
    int32_t fLevelIndex = 0;
    int32_t fLockLevel = 0;
    std::string fPageNumber;
    int32_t fRevisionIDAtPageCreation = -1;
};

class QMLockedPageMgr : public QMStreamObject {
public:
    // The runs as a counted vector; a written list that is not empty ends
    // with an end-marker run, which reading drops again.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    bool HasLockedPages() const { return !fRuns.empty(); }
    const std::vector<QMPageRun>& GetRuns() const { return fRuns; }
    void SetRuns(std::vector<QMPageRun> runs) { fRuns = std::move(runs); }

    static QMPageRun EndMarker() { return QMPageRun(-555, -1, -1, ""); }

private:
    std::vector<QMPageRun> fRuns;
};
