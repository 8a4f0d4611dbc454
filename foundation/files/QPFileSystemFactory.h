#pragma once

// The file-system factory over the native (POSIX) file system. The start-up
// registers it:  QMFileSystemFactory::SetInstance(new QPFileSystemFactory);

#include "QMFileSystemFactory.h"

class QPFileSystemFactory : public QMFileSystemFactory {
public:
    std::unique_ptr<QMDirectoryImp> MakeDirectoryImp(const QMDirectorySpec& spec) override;
    std::unique_ptr<QMFileSpecImp> MakeFileSpecImp(const std::string& path) override;
    std::unique_ptr<QMFileSpecImp> MakeFileSpecImpInDirectory(const QMDirectorySpec& directory,
                                                              const std::string& name) override;
    std::unique_ptr<QMFileImp> MakeFileImp(const QMDirectory& directory, const std::string& name) override;
    std::unique_ptr<QMIterationState> MakeIterationState(const QMDirectory& directory) override;
};
