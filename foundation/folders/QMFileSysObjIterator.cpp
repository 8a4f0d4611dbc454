/*
 * Keeps a stack of folder listings, innermost last, and the entry last read from the top one. Next
 * either pushes a listing for the current folder or moves on in the top listing; one that runs out
 * is popped and the listing below resumes where it stood. A new iterator has an empty stack and no
 * current entry, so Next does nothing until Descend has been given a first folder.
 */
#include "QMFileSysObjIterator.h"

#include "QMDirectory.h"
#include "QMException.h"
#include "QMFileSystemFactory.h"
#include "QMIterationState.h"

QMFileSysObjIterator::QMFileSysObjIterator(const QMDirectory* owner, bool recursive)
    : fOwner(owner), fRecursive(recursive) {}

QMFileSysObjIterator::~QMFileSysObjIterator() = default;

void QMFileSysObjIterator::Next() {
    if (!fCurrent) return;
    if (fRecursive && !fCurrent->IsFile() && !fCurrentIsLink) {
        DescendIntoCurrent();
        return;
    }
    AdvanceOrClimb();
}

void QMFileSysObjIterator::Descend(const QMDirectory& directory) {
    // The listing is made before it is pushed, so if making it throws, the stack and the current
    // entry stay as they were.
    fStack.push_back(QMFileSystemFactory::GetRegistered().MakeIterationState(directory));
    AdvanceOrClimb();
}

void QMFileSysObjIterator::DescendIntoCurrent() {
    const auto* directory = dynamic_cast<const QMDirectory*>(fCurrent.get());
    if (!directory) throw QMException("The current entry is not a folder", 0);
    // Copy first: descending replaces the current entry.
    const QMDirectory folder = *directory;
    Descend(folder);
}

void QMFileSysObjIterator::SkipFolder() {
    if (fStack.size() < 2) {
        fStack.clear();
        fCurrent.reset();
        return;
    }
    fStack.pop_back();
    AdvanceOrClimb();
}

bool QMFileSysObjIterator::Equals(const QMFileSysObjIterator& other) const {
    if (fOwner != other.fOwner) return false;
    if (fCurrent && other.fCurrent) return fCurrent->Equals(*other.fCurrent);
    // Ending clears the stack, so a finished iterator has depth 0 and equals one of the same owner
    // that was never started.
    if (!fCurrent && !other.fCurrent) return fStack.size() == other.fStack.size();
    return false;
}

bool QMFileSysObjIterator::Advance() {
    if (fStack.empty() || !fStack.back()->Next()) return false;
    fCurrent = fStack.back()->GetCurrent();
    fCurrentIsLink = fStack.back()->IsSymbolicLinkEntry();
    return true;
}

void QMFileSysObjIterator::AdvanceOrClimb() {
    while (!Advance()) {
        if (fStack.size() < 2) {
            fStack.clear();
            fCurrent.reset();
            return;
        }
        fStack.pop_back();
    }
}
