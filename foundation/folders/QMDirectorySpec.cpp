/*
 * Passes questions about a folder name on to the shared implementation and answers for the empty
 * spec itself.
 */
#include "QMDirectorySpec.h"

#include <utility>

#include "QMDirectorySpecImp.h"

QMDirectorySpec QMDirectorySpec::QMDirectorySpecFromImp(std::shared_ptr<QMDirectorySpecImp> imp) {
    QMDirectorySpec spec;
    spec.fImp = std::move(imp);
    return spec;
}

bool QMDirectorySpec::Exists() const { return fImp && fImp->Exists(); }

std::string QMDirectorySpec::GetPath() const { return fImp ? fImp->GetPath() : std::string(); }

bool operator==(const QMDirectorySpec& a, const QMDirectorySpec& b) {
    // Settles every case with a missing implementation, so both pointers can be dereferenced
    // below.
    if (!a.fImp || !b.fImp) return !a.fImp && !b.fImp;
    return a.fImp == b.fImp || a.fImp->Equals(*b.fImp);
}
