#pragma once

// What a platform gives for one folder. Names given to these operations are
// plain entry names; anything else is refused with a QMFileException.

#include <string>
#include <utility>

#include "QMDirectorySpec.h"

class QMDirectory;
class QMFile;

class QMDirectoryImp {
public:
    explicit QMDirectoryImp(QMDirectorySpec spec) : fSpec(std::move(spec)) {}
    virtual ~QMDirectoryImp() = default;

    // Opens or creates the file; throws QMFileException when neither works.
    // The file-type number travels along for platforms that want it.
    virtual QMFile MakeFile(const std::string& name, int fileType) = 0;
    virtual bool RemoveFile(const std::string& name) = 0;
    virtual std::string GetName() const = 0;
    // Throws QMPathNotFoundException when the subfolder does not exist.
    virtual QMDirectory GetSubdirectory(const std::string& name) const = 0;
    // Creates the subfolder when it can; a failure is not reported here.
    virtual QMDirectory CreateSubdirectory(const std::string& name) = 0;
    virtual bool IsWritable() const = 0;

    const QMDirectorySpec& GetSpec() const { return fSpec; }
    std::string GetPath() const { return fSpec.GetPath(); }
    bool Equals(const QMDirectoryImp& other) const { return fSpec == other.fSpec; }

private:
    QMDirectorySpec fSpec;
};
