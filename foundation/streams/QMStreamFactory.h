#pragma once

// Makes the platform's file objects for file streams. The platform layer
// may register its own factory at start-up; without one, file streams use
// the POSIX file object (QPFileStreamImp).

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMFileStreamImp.h"

class QMStreamFactory : public QMAbstractSingleton<QMStreamFactory> {
public:
    // A new, unopened file object for the file at the native path.
    virtual std::unique_ptr<QMFileStreamImp> CreateFileStreamImp(const std::string& path) = 0;

    // The registered factory's object, or the POSIX one when none is registered.
    static std::unique_ptr<QMFileStreamImp> MakeFileStreamImp(const std::string& path);
};
