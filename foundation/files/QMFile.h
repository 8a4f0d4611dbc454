#pragma once

// A file in the file system, over a platform implementation that copies of
// this object share.

#include <memory>
#include <string>

#include "QMFileSysObj.h"

class QMDirectory;
class QMFileImp;
class QMFileSpec;

class QMFile : public QMFileSysObj {
public:
    // The file that the spec names. Throws QMFileException when the spec's
    // name is not a plain entry name (an empty spec, one ending in "/").
    explicit QMFile(const QMFileSpec& spec);
    // The file of that name in the folder; the disk is not touched.
    QMFile(const QMDirectory& directory, const std::string& name);
    static QMFile QMFileFromImp(std::shared_ptr<QMFileImp> imp);

    QMDirectorySpec GetSpec() const override;
    std::string GetPath() const override;
    std::string GetName() const override;
    int GetFileType() const override;
    bool IsFile() const override { return true; }
    bool IsWritable() const override;
    bool Equals(const QMFileSysObj& other) const override;

    virtual bool CopyTo(const QMFileSpec& destination, bool overwrite) const;

    std::string GetFileName() const { return GetName(); }
    std::string GetModificationTimeText() const;
    // 0 on success (kQMFileOpenRead, kQMFileOpenWrite), else the error number.
    int Open(int mode);
    QMDirectory GetParentDirectory() const;

private:
    explicit QMFile(std::shared_ptr<QMFileImp> imp);

    std::shared_ptr<QMFileImp> fImp;
};
