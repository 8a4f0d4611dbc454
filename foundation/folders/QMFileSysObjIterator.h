#pragma once

// Walks the entries of a folder and, when asked, of every folder below it,
// depth first, each folder before its contents, in the order the file
// system lists them. Callers hold it through a shared pointer and compare
// it with the folder's end iterator:
//
//   auto it = folder.MakeIterator(true), end = folder.MakeEmptyIterator();
//   for (; *it != *end; it->Next()) Use(*it->GetCurrent());

#include <deque>
#include <memory>

class QMDirectory;
class QMFileSysObj;
class QMIterationState;

class QMFileSysObjIterator {
public:
    // `owner` identifies the folder object that made the iterator; it is
    // compared, never used.
    QMFileSysObjIterator(const QMDirectory* owner, bool recursive);
    virtual ~QMFileSysObjIterator();

    QMFileSysObjIterator(const QMFileSysObjIterator&) = delete;
    QMFileSysObjIterator& operator=(const QMFileSysObjIterator&) = delete;

    // The current entry; null once the iteration has ended.
    std::shared_ptr<const QMFileSysObj> GetCurrent() const { return fCurrent; }
    const std::shared_ptr<QMFileSysObj>& Current() { return fCurrent; }

    void Next();
    // Lists that folder next, whatever the recursive flag says.
    void Descend(const QMDirectory& directory);
    // The current entry must be a folder.
    void DescendIntoCurrent();
    // Leaves the rest of the innermost folder; at the outermost folder this
    // ends the iteration.
    void SkipFolder();

    bool Equals(const QMFileSysObjIterator& other) const;
    friend bool operator==(const QMFileSysObjIterator& a, const QMFileSysObjIterator& b) { return a.Equals(b); }

    size_t GetDepth() const { return fStack.size(); }

private:
    bool Advance();
    void AdvanceOrClimb();

    const QMDirectory* fOwner;
    std::deque<std::shared_ptr<QMIterationState>> fStack;   // innermost last
    bool fRecursive;
    std::shared_ptr<QMFileSysObj> fCurrent;
    bool fCurrentIsLink = false;
};
