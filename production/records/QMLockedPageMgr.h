#pragma once

// The locked pages of a script text: one page run per locked page, in text
// order. Every locked page keeps its number and its start in the text
// however the text changes; pages that grow between locked ones take
// letter suffixes (12A, 12B, 12AA), and locked pages whose starts meet
// carry a range label (12-13). The manager reaches the pages of its text
// through QMLockedPageText, which the script text implements.

#include <cstdint>
#include <string>
#include <vector>

#include "QMStreamObject.h"
#include "QMTxUndo.h"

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
    void SetPosition(int32_t position) { fPosition = position; }
    int32_t GetLevelIndex() const { return fLevelIndex; }
    void SetLevelIndex(int32_t index) { fLevelIndex = index; }
    int32_t GetLockLevel() const { return fLockLevel; }
    void SetLockLevel(int32_t level) { fLockLevel = level; }
    const std::string& GetPageNumber() const { return fPageNumber; }
    void SetPageNumber(std::string label) { fPageNumber = std::move(label); }
    int32_t GetRevisionIDAtPageCreation() const { return fRevisionIDAtPageCreation; }
    void SetRevisionIDAtPageCreation(int32_t id) { fRevisionIDAtPageCreation = id; }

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

// What the manager needs of its text: pages, their starts and a redraw.
class QMLockedPageText {
public:
    virtual ~QMLockedPageText() = default;
    virtual int32_t GetPageCount() const = 0;
    // The first offset of a page; past the last page, the text's length.
    virtual int32_t GetPageStart(int32_t pageIndex) const = 0;
    virtual int32_t GetPageIndexAt(int32_t offset) const = 0;
    virtual int32_t GetTextLength() const = 0;
    // The header's starting page plus 1.
    virtual int32_t GetFirstPageNumber() const = 0;
    virtual void InvalidateAll() = 0;
};

enum class QMUnlockResult { kUnlocked, kFirstPageRefused };
enum class QMAdjustResult { kMoved, kFirstPageRefused, kNoSuchPage };

class QMLockedPageMgr : public QMStreamObject {
public:
    // The runs as a counted vector; a written list that is not empty ends
    // with an end-marker run, which reading drops again. Missing labels
    // are filled in after a read when the manager has its text.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    void SetText(QMLockedPageText* text) { fText = text; }

    bool HasLockedPages() const { return !fRuns.empty(); }
    const std::vector<QMPageRun>& GetRuns() const { return fRuns; }
    const std::vector<QMPageRun>& GetPageRuns() const { return fRuns; }
    // Runs from outside (a file, a test) are bounded as Read bounds them.
    void SetRuns(std::vector<QMPageRun> runs);
    void AddRun(int32_t levelIndex, int32_t offset);

    static QMPageRun EndMarker() { return QMPageRun(-555, -1, -1, ""); }

    // Each lock level gives the labels of its pages at least one more
    // letter (12, 12A, 12AA), and a label is printed in a header: a level
    // deeper than a label can carry letters means nothing, and building
    // its label would take a letter per level. Levels from outside are
    // kept within this; level indexes (which count locked pages) within
    // kMaxLevelIndex; and no label grows past kMaxLabelLength.
    static constexpr int32_t kMaxLabelLength = 32;
    static constexpr int32_t kMaxLockLevel = 26;
    static constexpr int32_t kMaxLevelIndex = 1 << 24;

    // Queries.
    bool IsLockBoundary(int32_t offset) const;
    // The first lock bound p after a with start <= p < end, or -1.
    int32_t NextLockBound(int32_t a, int32_t start, int32_t end) const;
    bool HasRunAt(int32_t offset) const;
    int32_t GetLockedPageIndexAt(int32_t offset) const;
    int32_t GetHighestLockLevel() const;
    int32_t GetHighestLevelIndex() const;
    bool HasAPages() const;
    int32_t GetFirstPageNumber() const;
    bool WouldJoinLockedPage(int32_t key, int32_t selStart, int32_t selEnd) const;

    // Labels.
    std::string GetPageLabel(int32_t offset) const;
    std::string GetRunLabel(size_t run, int32_t firstPageNumber) const;
    // The start of the page with that label, or -1 when no page has it.
    int32_t FindPageByLabel(const std::string& label) const;
    static std::string JoinPageLabels(const std::string& earlier, const std::string& later);
    // A, B, ... Z, then AA, AB, ...: the letter of a 0-based index.
    static std::string LetterSuffix(int32_t index);

    // Changes.
    void LockPages();
    void LockNewPage(int32_t offset);
    QMUnlockResult UnlockPage(int32_t offset);
    void UnlockLevel(bool all);
    void RelockFrom(int32_t offset);
    // Adjusting a locked page at a paragraph start: the pages that may
    // begin there (the locked page that holds it and the next one) and
    // their labels, and moving the start of the chosen one to it. The
    // first page of the script stays where it is.
    struct QMAdjustChoice {
        size_t run;
        std::string label;
    };
    std::vector<QMAdjustChoice> GetAdjustChoices(int32_t offset) const;
    QMAdjustResult AdjustLockedPage(size_t run, int32_t paragraphStart);
    void SetPageNumberLabel(int32_t offset, const std::string& label);
    void FillMissingLabels();
    // Follows an edit of delta characters at offset (a deletion when negative).
    void AdjustForEdit(int32_t delta, int32_t at);

private:
    int32_t LastRunAtOrBefore(int32_t offset) const;
    int32_t FirstRunAfter(int32_t offset) const;
    std::string GetLockedPageLabel(int32_t r, int32_t n, int32_t c) const;
    std::string GetUnlockedPageLabel(int32_t r, int32_t n, int32_t c, int32_t d) const;
    int32_t RunBeforeNext(int32_t r, int32_t n) const;
    void LockPageAt(int32_t offset);
    void NumberNewRuns();
    void RemoveDeadRuns();
    void MergeCollapsedPages();
    void BoundLevels();
    void Redraw();

    std::vector<QMPageRun> fRuns;
    QMLockedPageText* fText = nullptr;
};
