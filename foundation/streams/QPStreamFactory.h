#pragma once

// The stream factory of this platform: POSIX file objects.

#include "QMStreamFactory.h"

class QPStreamFactory : public QMStreamFactory {
public:
    std::unique_ptr<QMFileStreamImp> CreateFileStreamImp(const std::string& path) override;
};
