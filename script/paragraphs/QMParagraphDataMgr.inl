// The manager's template code; included by QMParagraphDataMgr.h only.

#include <stdexcept>
#include <string>

template <class T>
void QMParagraphDataMgr<T>::Rebind(T& run, int32_t offset) {
    // A run bound to no paragraph stays unbound.
    if (run.IsUnbound() || GetText() == nullptr) return;
    const QMGenericRange<int> paragraph = GetText()->GetParagraphRange(offset);
    run.SetRange(paragraph.GetStart(), paragraph.GetEnd());
}

template <class T>
void QMParagraphDataMgr<T>::TextChanged(int32_t delta, int32_t position) {
    DropLookupTable();
    if (fRuns.empty()) return;
    if (delta > 0)
        Insertion(delta, position);
    else
        Removal(-delta, position);
}

template <class T>
void QMParagraphDataMgr<T>::Insertion(int32_t delta, int32_t p) {
    size_t index = 0;
    while (index < fRuns.size()) {
        const T& run = *fRuns[index];
        if (p < run.GetEnd() || (run.HasEmptyRange() && run.GetStart() == p)) break;
        ++index;
    }
    const bool found = index < fRuns.size();
    if (!found) index = fRuns.size() - 1;
    T& run = *fRuns[index];
    // Re-binding by the start keeps the run with its paragraph's text: a
    // break typed at the very start leaves the new empty paragraph bare.
    const int32_t at = found && !run.HasEmptyRange() ? run.GetStart() + delta : run.GetStart();
    Rebind(run, at);
    run.AdjustAttached(delta, p);
    for (size_t i = index + 1; i < fRuns.size(); ++i) {
        T& later = *fRuns[i];
        if (!later.IsUnbound()) later.SetRange(later.GetStart() + delta, later.GetEnd() + delta);
    }
}

template <class T>
void QMParagraphDataMgr<T>::Removal(int32_t length, int32_t p) {
    const int32_t end = p + length;
    std::erase_if(fRuns, [&](const std::unique_ptr<T>& run) {
        return !run->HasEmptyRange() && run->GetStart() >= p && run->GetEnd() <= end;
    });
    for (auto& run : fRuns) {
        const int32_t start = run->GetStart();
        const int32_t mapped = start <= p ? start : (start > end ? start - length : p);
        Rebind(*run, mapped);
        run->AdjustAttached(-length, p);
    }
    JoinEqualNeighbours();
}

template <class T>
void QMParagraphDataMgr<T>::JoinEqualNeighbours() {
    for (size_t i = 1; i < fRuns.size();) {
        T& earlier = *fRuns[i - 1];
        const T& later = *fRuns[i];
        if (earlier.IsUnbound() || earlier.GetRange() != later.GetRange()) {
            ++i;
            continue;
        }
        earlier.AbsorbJoined(later);
        fRuns.erase(fRuns.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

template <class T>
int32_t QMParagraphDataMgr<T>::IndexOfRunAt(int32_t position, bool forward) {
    if (fRuns.empty()) return -1;
    const int32_t count = GetRunCount();
    if (forward) {
        int32_t i = 0;
        while (i < count && fRuns[static_cast<size_t>(i)]->GetEnd() <= position) ++i;
        return i;
    }
    int32_t i = 0;
    while (i < count && fRuns[static_cast<size_t>(i)]->GetStart() <= position) ++i;
    return i - 1;
}

template <class T>
int32_t QMParagraphDataMgr<T>::FindRunIndex(int32_t position) const {
    if (fLookupKept) {
        const auto after = std::upper_bound(fLookupPoints.begin(), fLookupPoints.end(), position);
        return after == fLookupPoints.begin() ? -1 : fLookupAnswers[size_t(after - fLookupPoints.begin() - 1)];
    }
    // The last run that holds the offset: walked from the end, where the
    // paragraph being read or typed into usually has its run.
    for (size_t i = fRuns.size(); i-- > 0;) {
        const T& run = *fRuns[i];
        if (run.GetStart() <= position && (run.HasEmptyRange() || run.GetEnd() > position))
            return static_cast<int32_t>(i);
    }
    return -1;
}

template <class T>
void QMParagraphDataMgr<T>::KeepLookupTable() {
    DropLookupTable();
    // Run i answers for the offsets in [start, end), or from start on when
    // its range is empty; the answer is the last run that holds the offset.
    // A sweep over the runs' starts and ends keeps the runs that hold the
    // current point in a heap of their indexes, the largest on top; a run
    // whose range ended leaves it when it comes to the top.
    std::vector<int32_t> points;
    points.reserve(fRuns.size() * 2);
    std::vector<size_t> byStart(fRuns.size());
    for (size_t i = 0; i < fRuns.size(); ++i) {
        byStart[i] = i;
        points.push_back(fRuns[i]->GetStart());
        if (!fRuns[i]->HasEmptyRange()) points.push_back(fRuns[i]->GetEnd());
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::stable_sort(byStart.begin(), byStart.end(),
                     [&](size_t a, size_t b) { return fRuns[a]->GetStart() < fRuns[b]->GetStart(); });
    std::vector<size_t> heap;
    std::vector<int32_t> answers;
    answers.reserve(points.size());
    size_t next = 0;
    for (const int32_t point : points) {
        for (; next < byStart.size() && fRuns[byStart[next]]->GetStart() <= point; ++next) {
            heap.push_back(byStart[next]);
            std::push_heap(heap.begin(), heap.end());
        }
        while (!heap.empty()) {
            const T& top = *fRuns[heap.front()];
            if (top.HasEmptyRange() || top.GetEnd() > point) break;
            std::pop_heap(heap.begin(), heap.end());
            heap.pop_back();
        }
        answers.push_back(heap.empty() ? -1 : static_cast<int32_t>(heap.front()));
    }
    fLookupPoints = std::move(points);
    fLookupAnswers = std::move(answers);
    fLookupKept = true;
}

template <class T>
void QMParagraphDataMgr<T>::DropLookupTable() const {
    if (!fLookupKept) return;
    fLookupKept = false;
    fLookupPoints.clear();
    fLookupAnswers.clear();
}

template <class T>
T* QMParagraphDataMgr<T>::CreateRunAt(int32_t position) {
    DropLookupTable();
    auto at = std::find_if(fRuns.begin(), fRuns.end(),
                           [&](const std::unique_ptr<T>& run) { return run->GetEnd() > position; });
    return fRuns.insert(at, std::make_unique<T>())->get();
}

template <class T>
void QMParagraphDataMgr<T>::SetRunData(const QMAbstractParagraphRun& source, int32_t position) {
    T* run = CreateRunAt(position);
    run->Assign(source);
    if (GetText() == nullptr) return;
    const QMGenericRange<int> paragraph = GetText()->GetParagraphRange(position);
    run->SetRange(paragraph.GetStart(), paragraph.GetEnd());
}

template <class T>
void QMParagraphDataMgr<T>::Check() const {
    for (size_t i = 1; i < fRuns.size(); ++i) {
        const T& a = *fRuns[i - 1];
        const T& b = *fRuns[i];
        if (a.IsUnbound() || b.IsUnbound()) continue;
        if (a.GetStart() > b.GetStart())
            throw std::logic_error("QMParagraphDataMgr: runs out of order at " + std::to_string(i));
        if (a.GetRange() == b.GetRange() && !a.HasEmptyRange())
            throw std::logic_error("QMParagraphDataMgr: two runs on one paragraph at " + std::to_string(i));
    }
}
