#pragma once

// Paragraph data managers: each owns the paragraph runs of one text, keeps
// them in the order of their offsets and moves them along with every edit
// of the text (TextChanged), so a run stays with its paragraph when text is
// typed, pasted or deleted before or inside it and when paragraphs split or
// join. Run indexes are 32-bit: a long script has more than 32767
// paragraphs with data.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "QMRangeSpecAccessor.h"

class QMAbstractParagraphRun;

class QMAbstractParagraphDataMgr {
public:
    virtual ~QMAbstractParagraphDataMgr() = default;

    // The text whose paragraphs the runs are bound to; not owned.
    void SetText(QMRangeSpecAccessor* text) { fText = text; }
    QMRangeSpecAccessor* GetText() const { return fText; }

    // After every change of the text: `delta` characters inserted at
    // `position` (negative: removed from there).
    virtual void TextChanged(int32_t delta, int32_t position) = 0;
    // Forward: the first run that ends after the offset (the run count when
    // none). Backward: the last run that starts at or before it. -1 when
    // there are no runs.
    virtual int32_t IndexOfRunAt(int32_t position, bool forward) = 0;
    // A new run at the position with the data of `source`, bound to the
    // paragraph holding the position.
    virtual void SetRunData(const QMAbstractParagraphRun& source, int32_t position) = 0;
    // A new default run placed for the position; the caller binds it.
    virtual QMAbstractParagraphRun* CreateRunAt(int32_t position) = 0;
    // The run of the paragraph holding the position, or null.
    virtual QMAbstractParagraphRun* FindRun(int32_t position) = 0;
    // Null for an index out of range.
    virtual QMAbstractParagraphRun* GetRun(int32_t index) = 0;

private:
    QMRangeSpecAccessor* fText = nullptr;
};

// The manager of a text without paragraph data.
class QMNullParagraphDataMgr : public QMAbstractParagraphDataMgr {
public:
    void TextChanged(int32_t, int32_t) override {}
    int32_t IndexOfRunAt(int32_t, bool) override { return 0; }
    void SetRunData(const QMAbstractParagraphRun&, int32_t) override {}
    QMAbstractParagraphRun* CreateRunAt(int32_t) override { return nullptr; }
    QMAbstractParagraphRun* FindRun(int32_t) override { return nullptr; }
    QMAbstractParagraphRun* GetRun(int32_t) override { return nullptr; }
    // One shared instance serves every text without data.
    static QMNullParagraphDataMgr& Shared();
};

// T is a run type with AbsorbJoined (what the surviving run of two joined
// paragraphs takes over from the other).
template <class T>
class QMParagraphDataMgr : public QMAbstractParagraphDataMgr {
public:
    void TextChanged(int32_t delta, int32_t position) override;
    int32_t IndexOfRunAt(int32_t position, bool forward) override;
    void SetRunData(const QMAbstractParagraphRun& source, int32_t position) override;
    T* CreateRunAt(int32_t position) override;
    T* FindRun(int32_t position) override { return GetRun(FindRunIndex(position)); }
    // The index of the run FindRun answers, -1 for none.
    int32_t FindRunIndex(int32_t position) const;
    T* GetRun(int32_t index) override {
        return index < 0 || index >= GetRunCount() ? nullptr : fRuns[static_cast<size_t>(index)].get();
    }
    int32_t GetRunCount() const { return static_cast<int32_t>(fRuns.size()); }

    // Throws a message naming the broken rule when the runs are out of
    // order or two bound runs share a paragraph.
    void Check() const;

    // For a pass that reads the runs many times and changes none (printing
    // asks for the run of every paragraph): FindRunIndex answers from a
    // table of its answers built once, in place of a walk over every run.
    // Any change made through the manager drops the table; a caller that
    // moves a run's range itself must not do so while the table is kept.
    void KeepLookupTable();
    void DropLookupTable() const;

protected:
    std::vector<std::unique_ptr<T>>& Runs() const {
        DropLookupTable();
        return fRuns;
    }

private:
    void Insertion(int32_t delta, int32_t p);
    void Removal(int32_t length, int32_t p);
    void Rebind(T& run, int32_t offset);
    // Of neighbours that now share a paragraph, the first keeps it.
    void JoinEqualNeighbours();

    // Mutable: writing a manager drops its empty runs.
    mutable std::vector<std::unique_ptr<T>> fRuns;
    // FindRunIndex's answer is constant from fLookupPoints[j] up to the next
    // point: fLookupAnswers[j]. Empty when no table is kept.
    mutable std::vector<int32_t> fLookupPoints;
    mutable std::vector<int32_t> fLookupAnswers;
    mutable bool fLookupKept = false;
};

#include "QMParagraphDataMgr.inl"
