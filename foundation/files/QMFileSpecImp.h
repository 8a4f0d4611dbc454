#pragma once

// What a platform gives for the name and place of a file.

#include <string>

#include "QMDirectorySpec.h"

class QMFileSpecImp {
public:
    virtual ~QMFileSpecImp() = default;

    virtual QMDirectorySpec GetDirectory() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetPath() const = 0;
    virtual bool Exists() const = 0;
    // A spare mark that a platform may keep with a spec; unused by default.
    virtual bool GetExtraFlag() const { return false; }
    virtual void SetExtraFlag(int) {}
    virtual bool Equals(const QMFileSpecImp& other) const = 0;
};
