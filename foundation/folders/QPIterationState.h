#pragma once

// The listing of one native folder. The folder stays open while it is
// listed; the process's current folder is never changed. "." and ".." are
// never reported; every other entry is, hidden ones included, in the order
// the file system gives them.

#include <dirent.h>

#include <string>

#include "QMIterationState.h"

class QPIterationState : public QMIterationState {
public:
    // Throws QMFileException with the system's text when the folder cannot
    // be opened.
    explicit QPIterationState(const QMDirectory& directory);
    ~QPIterationState() override;

    // Throws QMFileException when the folder cannot be read any more (for
    // instance when it was removed while being listed).
    bool Next() override;
    std::unique_ptr<QMDirectory> MakeDirectoryEntry() const override;
    std::unique_ptr<QMFile> MakeFileEntry() const override;
    bool IsDirectoryEntry() const override { return fIsDirectory; }
    bool IsSymbolicLinkEntry() const override { return fIsLink; }

private:
    DIR* fDir = nullptr;
    std::string fPath;
    std::string fName;
    bool fIsDirectory = false;
    bool fIsLink = false;
};
