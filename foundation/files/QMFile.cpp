/*
 * Forwards file operations to a platform implementation, which the registered file system factory
 * makes from a folder and a name. The constructor taking a spec splits it into those two parts
 * first.
 */
#include "QMFile.h"

#include <utility>

#include "QMDirectory.h"
#include "QMFileImp.h"
#include "QMFileSpec.h"
#include "QMFileSystemFactory.h"

QMFile::QMFile(std::shared_ptr<QMFileImp> imp) : fImp(std::move(imp)) {}

QMFile::QMFile(const QMFileSpec& spec) : QMFile(QMDirectory(spec.GetDirectory()), spec.GetName()) {}

QMFile::QMFile(const QMDirectory& directory, const std::string& name)
    : fImp(QMFileSystemFactory::GetRegistered().MakeFileImp(directory, name)) {}

// The implementation must not be null, as the methods call through it unchecked.
QMFile QMFile::QMFileFromImp(std::shared_ptr<QMFileImp> imp) { return QMFile(std::move(imp)); }

QMDirectorySpec QMFile::GetSpec() const { return fImp->GetDirectory(); }

std::string QMFile::GetPath() const { return fImp->GetPath(); }

std::string QMFile::GetName() const { return fImp->GetName(); }

int QMFile::GetFileType() const { return fImp->GetFileType(); }

bool QMFile::IsWritable() const { return fImp->IsWritable(); }

bool QMFile::Equals(const QMFileSysObj& other) const {
    const auto* file = dynamic_cast<const QMFile*>(&other);
    // Another kind of file system object is never equal. A shared implementation settles the
    // matter at once; otherwise the implementations compare themselves.
    return file && (fImp == file->fImp || fImp->Equals(*file->fImp));
}

bool QMFile::CopyTo(const QMFileSpec& destination, bool overwrite) const {
    return fImp->CopyTo(destination, overwrite);
}

std::string QMFile::GetModificationTimeText() const { return fImp->GetModificationTimeText(); }

int QMFile::Open(int mode) { return fImp->Open(mode); }

QMDirectory QMFile::GetParentDirectory() const { return QMDirectory(GetSpec()); }
