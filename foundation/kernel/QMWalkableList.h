#pragma once

// A list of registered objects that may be walked while members join and
// leave. A member that leaves during a walk only has its slot cleared, so
// the walk neither skips nor revisits anyone; the outermost walk compacts
// the list when it ends, also when a member throws. Members that join
// during a walk wait for the next one.

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T>
class QMWalkableList {
public:
    // In joining order; a null or already listed member is not added again.
    void Add(T* member) {
        if (member == nullptr || std::find(fMembers.begin(), fMembers.end(), member) != fMembers.end()) return;
        fMembers.push_back(member);
    }
    void Remove(T* member) {
        auto found = std::find(fMembers.begin(), fMembers.end(), member);
        if (member == nullptr || found == fMembers.end()) return;
        if (fWalking > 0)
            *found = nullptr;
        else
            fMembers.erase(found);
    }
    // Calls visit(member) for each member listed when the walk starts and
    // still listed when its turn comes.
    template <typename Visit>
    void ForEach(Visit visit) {
        const Walk walk(*this);
        const size_t count = fMembers.size();
        for (size_t i = 0; i < count; ++i)
            if (T* member = fMembers[i]) visit(*member);
    }

private:
    class Walk {
    public:
        explicit Walk(QMWalkableList& list) : fList(list) { ++fList.fWalking; }
        ~Walk() {
            if (--fList.fWalking == 0) std::erase(fList.fMembers, nullptr);
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        QMWalkableList& fList;
    };

    std::vector<T*> fMembers;
    int fWalking = 0;
};
