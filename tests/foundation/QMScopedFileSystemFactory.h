#pragma once

// Registers the native file-system factory for one test and restores what
// was registered before, so tests leave no program-wide state behind.

#include <memory>

#include "QPFileSystemFactory.h"

namespace qmtest {

class ScopedFileSystemFactory {
public:
    ScopedFileSystemFactory()
        : fPrevious(QMFileSystemFactory::Instance()), fFactory(std::make_unique<QPFileSystemFactory>()) {
        QMFileSystemFactory::SetInstance(fFactory.get());
    }
    ~ScopedFileSystemFactory() { QMFileSystemFactory::SetInstance(fPrevious); }
    ScopedFileSystemFactory(const ScopedFileSystemFactory&) = delete;
    ScopedFileSystemFactory& operator=(const ScopedFileSystemFactory&) = delete;

private:
    QMFileSystemFactory* fPrevious;
    std::unique_ptr<QPFileSystemFactory> fFactory;
};

}  // namespace qmtest
