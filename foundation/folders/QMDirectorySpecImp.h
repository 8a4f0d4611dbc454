#pragma once

// What a platform gives for the name of a folder. The path it reports ends
// with the separator (or is empty).

#include <string>

class QMDirectorySpecImp {
public:
    virtual ~QMDirectorySpecImp() = default;

    virtual bool Exists() const = 0;
    virtual std::string GetPath() const = 0;
    virtual bool Equals(const QMDirectorySpecImp& other) const = 0;
};
