/*
 * Builds the POSIX object behind each platform interface for files and folders. Callers hold the
 * results through the abstract types only. Where a name is joined to a folder, Join checks it
 * first, so a bad name throws QMFileException and no object is made.
 */
#include "QPFileSystemFactory.h"

#include "QPDirectory.h"
#include "QPFile.h"
#include "QPFileSpec.h"
#include "QPIterationState.h"

std::unique_ptr<QMDirectoryImp> QPFileSystemFactory::MakeDirectoryImp(const QMDirectorySpec& spec) {
    return std::make_unique<QPDirectory>(spec);
}

std::unique_ptr<QMFileSpecImp> QPFileSystemFactory::MakeFileSpecImp(const std::string& path) {
    return std::make_unique<QPFileSpec>(path);
}

std::unique_ptr<QMFileSpecImp> QPFileSystemFactory::MakeFileSpecImpInDirectory(const QMDirectorySpec& directory,
                                                                               const std::string& name) {
    return std::make_unique<QPFileSpec>(directory, name);
}

std::unique_ptr<QMFileImp> QPFileSystemFactory::MakeFileImp(const QMDirectory& directory,
                                                            const std::string& name) {
    // QPFile takes a finished path, so the name is checked and joined here.
    return std::make_unique<QPFile>(QPFileSystemObject::Join(directory.GetPath(), name));
}

std::unique_ptr<QMIterationState> QPFileSystemFactory::MakeIterationState(const QMDirectory& directory) {
    return std::make_unique<QPIterationState>(directory);
}
