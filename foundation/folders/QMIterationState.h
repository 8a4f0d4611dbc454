#pragma once

// The listing of one folder: where a QMFileSysObjIterator stands inside it.
// A platform enumerates the folder; this class turns the current entry
// into a QMFile or a QMDirectory.

#include <memory>

#include "QMDirectory.h"

class QMFile;

class QMIterationState {
public:
    explicit QMIterationState(const QMDirectory& directory) : fDirectory(directory) {}
    virtual ~QMIterationState() = default;

    QMIterationState(const QMIterationState&) = delete;
    QMIterationState& operator=(const QMIterationState&) = delete;

    // Moves to the next entry; false when there is none.
    virtual bool Next() = 0;
    // A new object for the current entry.
    virtual std::shared_ptr<QMFileSysObj> GetCurrent() const;
    virtual std::unique_ptr<QMDirectory> MakeDirectoryEntry() const = 0;
    virtual std::unique_ptr<QMFile> MakeFileEntry() const = 0;
    virtual bool IsDirectoryEntry() const = 0;
    // A symbolic link is listed, but a recursive listing never descends
    // through one: that keeps the listing inside the tree and ends on loops.
    virtual bool IsSymbolicLinkEntry() const { return false; }

    const QMDirectory& GetDirectory() const { return fDirectory; }

private:
    QMDirectory fDirectory;
};
