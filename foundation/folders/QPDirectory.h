/*
 * Carries out the folder operations through system calls on the path of the spec it holds, asking
 * for that path at each call and keeping no descriptor open in between.
 */
#pragma once

// A folder of the native file system.

#include "QMDirectoryImp.h"

class QPDirectory : public QMDirectoryImp {
public:
    explicit QPDirectory(QMDirectorySpec spec) : QMDirectoryImp(std::move(spec)) {}

    QMFile MakeFile(const std::string& name, int fileType) override;
    bool RemoveFile(const std::string& name) override;
    std::string GetName() const override;
    QMDirectory GetSubdirectory(const std::string& name) const override;
    QMDirectory CreateSubdirectory(const std::string& name) override;
    bool IsWritable() const override;
};
