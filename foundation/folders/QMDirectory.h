#pragma once

// A folder in the file system, over a platform implementation that copies
// of this object share.

#include <memory>
#include <string>

#include "QMFileSysObj.h"

class QMDirectoryImp;
class QMFile;
class QMFileSysObjIterator;

class QMDirectory : public QMFileSysObj {
public:
    explicit QMDirectory(const QMDirectorySpec& spec);

    QMDirectorySpec GetSpec() const override;
    // Normalised, ending with "/".
    std::string GetPath() const override;
    std::string GetName() const override;
    int GetFileType() const override;
    bool IsFile() const override { return false; }
    bool IsWritable() const override;
    bool Equals(const QMFileSysObj& other) const override;

    // Every operation that joins a name onto this folder refuses, with a
    // QMFileException, a name that is empty, "." or "..", or that holds "/"
    // or a NUL byte: such names arrive from documents and the network.

    // Opens the file, creating it when missing; throws QMFileException when
    // it can do neither.
    QMFile MakeFile(const std::string& name, int fileType);
    bool RemoveFile(const std::string& name);
    // The file of that name here; the disk is not touched.
    QMFile GetFile(const std::string& name) const;
    // Throws QMPathNotFoundException ("Directory <path> not found").
    QMDirectory GetSubdirectory(const std::string& name) const;
    // Creates the subfolder when this folder exists (a failure is ignored:
    // ask the result's spec whether it exists); when this folder does not
    // exist, creates nothing and returns a folder over the empty spec.
    QMDirectory CreateSubdirectory(const std::string& name);

    // Stands on the first entry, or equals MakeEmptyIterator() when there is
    // none. Recursive listings give each folder before its contents.
    std::shared_ptr<QMFileSysObjIterator> MakeIterator(bool recursive) const;
    std::shared_ptr<QMFileSysObjIterator> MakeEmptyIterator() const;

private:
    std::shared_ptr<QMDirectoryImp> fImp;
};
