/*
 * Presents a folder as a file-system object and passes most of the work to a platform
 * implementation, obtained from the registered factory on construction. GetFile and the iterators
 * are built here instead, from this object itself. Equality and listings rest on the
 * implementation's own view of the folder.
 */
#include "QMDirectory.h"

#include "QMDirectoryImp.h"
#include "QMFile.h"
#include "QMFileSysObjIterator.h"
#include "QMFileSystemFactory.h"
#include "QMFileTypeRegistry.h"

QMDirectory::QMDirectory(const QMDirectorySpec& spec)
    : fImp(QMFileSystemFactory::GetRegistered().MakeDirectoryImp(spec)) {}

QMDirectorySpec QMDirectory::GetSpec() const { return fImp->GetSpec(); }

std::string QMDirectory::GetPath() const { return fImp->GetPath(); }

std::string QMDirectory::GetName() const { return fImp->GetName(); }

int QMDirectory::GetFileType() const { return kQMFileTypeFolder; }

bool QMDirectory::IsWritable() const { return fImp->IsWritable(); }

bool QMDirectory::Equals(const QMFileSysObj& other) const {
    // A file fails this cast and gives null, so only two folders get as far as comparing
    // implementations.
    const auto* directory = dynamic_cast<const QMDirectory*>(&other);
    return directory && fImp->Equals(*directory->fImp);
}

QMFile QMDirectory::MakeFile(const std::string& name, int fileType) { return fImp->MakeFile(name, fileType); }

bool QMDirectory::RemoveFile(const std::string& name) { return fImp->RemoveFile(name); }

QMFile QMDirectory::GetFile(const std::string& name) const { return QMFile(*this, name); }

QMDirectory QMDirectory::GetSubdirectory(const std::string& name) const { return fImp->GetSubdirectory(name); }

QMDirectory QMDirectory::CreateSubdirectory(const std::string& name) {
    if (!GetSpec().Exists()) return QMDirectory(QMDirectorySpec());
    return fImp->CreateSubdirectory(name);
}

std::shared_ptr<QMFileSysObjIterator> QMDirectory::MakeIterator(bool recursive) const {
    auto iterator = std::make_shared<QMFileSysObjIterator>(this, recursive);
    // Descend puts the iterator on the first entry; MakeEmptyIterator leaves this step out.
    iterator->Descend(*this);
    return iterator;
}

std::shared_ptr<QMFileSysObjIterator> QMDirectory::MakeEmptyIterator() const {
    return std::make_shared<QMFileSysObjIterator>(this, false);
}
