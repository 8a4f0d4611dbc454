/*
 * Forwards questions about a file's name and place to a shared platform object, which the
 * registered factory builds from a path or from a folder and a name. Both builders end in
 * QMFileSpecFromImp, which stores the pointer. The queries test that pointer first, so an empty
 * spec never reaches the platform.
 */
#include "QMFileSpec.h"

#include <utility>

#include "QMFileSpecImp.h"
#include "QMFileSystemFactory.h"

QMFileSpec QMFileSpec::QMFileSpecFromImp(std::shared_ptr<QMFileSpecImp> imp) {
    QMFileSpec spec;
    spec.fImp = std::move(imp);
    return spec;
}

QMFileSpec QMFileSpec::QMFileSpecFromPath(const std::string& path) {
    return QMFileSpecFromImp(QMFileSystemFactory::GetRegistered().MakeFileSpecImp(path));
}

QMFileSpec QMFileSpec::QMFileSpecInDirectory(const QMDirectorySpec& directory, const std::string& name) {
    return QMFileSpecFromImp(
        QMFileSystemFactory::GetRegistered().MakeFileSpecImpInDirectory(directory, name));
}

QMDirectorySpec QMFileSpec::GetDirectory() const { return fImp ? fImp->GetDirectory() : QMDirectorySpec(); }

std::string QMFileSpec::GetName() const { return fImp ? fImp->GetName() : std::string(); }

std::string QMFileSpec::GetPath() const { return fImp ? fImp->GetPath() : std::string(); }

bool QMFileSpec::Exists() const { return fImp && fImp->Exists(); }

bool QMFileSpec::GetExtraFlag() const { return fImp && fImp->GetExtraFlag(); }

void QMFileSpec::SetExtraFlag(int value) {
    // Copies of a spec share one implementation, so a mark that it keeps shows through all of
    // them.
    if (fImp) fImp->SetExtraFlag(value);
}

bool QMFileSpec::Equals(const QMFileSpec& other) const {
    if (!fImp || !other.fImp) return false;
    return fImp == other.fImp || fImp->Equals(*other.fImp);
}
