#pragma once

// The name of a folder: a cheap value that shares its platform
// implementation. Folder paths are native UTF-8 bytes and end with "/".

#include <memory>
#include <string>

class QMDirectorySpecImp;

class QMDirectorySpec {
public:
    QMDirectorySpec() = default;   // the empty spec
    static QMDirectorySpec QMDirectorySpecFromImp(std::shared_ptr<QMDirectorySpecImp> imp);

    bool IsEmpty() const { return !fImp; }
    // False for the empty spec.
    bool Exists() const;
    // "" for the empty spec.
    std::string GetPath() const;

    // Two specs are equal when their implementations say so. Two empty
    // specs are equal; an empty spec equals no other.
    friend bool operator==(const QMDirectorySpec& a, const QMDirectorySpec& b);

private:
    std::shared_ptr<QMDirectorySpecImp> fImp;
};
