/*
 * Makes the file objects behind file streams; a null Instance() selects the POSIX object directly,
 * so registering a factory is optional.
 */
#include "QPStreamFactory.h"

#include "QPFileStreamImp.h"

std::unique_ptr<QMFileStreamImp> QPStreamFactory::CreateFileStreamImp(const std::string& path) {
    return std::make_unique<QPFileStreamImp>(path);
}

std::unique_ptr<QMFileStreamImp> QMStreamFactory::MakeFileStreamImp(const std::string& path) {
    if (QMStreamFactory* factory = Instance()) return factory->CreateFileStreamImp(path);
    return std::make_unique<QPFileStreamImp>(path);
}
