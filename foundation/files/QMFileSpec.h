#pragma once

// The name and place of a file: a cheap value that shares its platform
// implementation, made through the file-system factory. Paths are native
// UTF-8 bytes and compare exactly, case included.

#include <memory>
#include <string>

#include "QMDirectorySpec.h"

class QMFileSpecImp;

class QMFileSpec {
public:
    QMFileSpec() = default;   // the empty spec
    static QMFileSpec QMFileSpecFromImp(std::shared_ptr<QMFileSpecImp> imp);
    static QMFileSpec QMFileSpecFromPath(const std::string& path);
    // Throws QMFileException when the name is not a plain entry name
    // (empty, ".", "..", or holding "/" or a NUL byte).
    static QMFileSpec QMFileSpecInDirectory(const QMDirectorySpec& directory, const std::string& name);

    bool IsEmpty() const { return !fImp; }

    // Each answers the empty value ("", false, the empty folder spec) for
    // the empty spec.
    QMDirectorySpec GetDirectory() const;
    std::string GetName() const;
    std::string GetPath() const;
    bool Exists() const;
    bool GetExtraFlag() const;
    void SetExtraFlag(int value);

    // True for two handles on one implementation, without asking it; false
    // when either handle is empty (so two empty specs are not equal).
    bool Equals(const QMFileSpec& other) const;

private:
    std::shared_ptr<QMFileSpecImp> fImp;
};
