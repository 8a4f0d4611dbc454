#pragma once

// The one factory through which the core obtains every platform object for
// files and folders. The start-up registers the platform's factory
// (QPFileSystemFactory) with SetInstance before anything names a file.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"

class QMDirectory;
class QMDirectoryImp;
class QMDirectorySpec;
class QMFileImp;
class QMFileSpecImp;
class QMIterationState;

class QMFileSystemFactory : public QMAbstractSingleton<QMFileSystemFactory> {
public:
    virtual std::unique_ptr<QMDirectoryImp> MakeDirectoryImp(const QMDirectorySpec& spec) = 0;
    virtual std::unique_ptr<QMFileSpecImp> MakeFileSpecImp(const std::string& path) = 0;
    virtual std::unique_ptr<QMFileSpecImp> MakeFileSpecImpInDirectory(const QMDirectorySpec& directory,
                                                                      const std::string& name) = 0;
    virtual std::unique_ptr<QMFileImp> MakeFileImp(const QMDirectory& directory, const std::string& name) = 0;
    // Opens the listing of one folder; throws QMFileException when the
    // folder cannot be read.
    virtual std::unique_ptr<QMIterationState> MakeIterationState(const QMDirectory& directory) = 0;

    // The registered factory. Throws QMException when none is registered, so
    // a forgotten registration is a clear error rather than a crash.
    static QMFileSystemFactory& GetRegistered();
};
