#pragma once

// A folder named by a native path. The text is kept as given, with a "/"
// appended when missing; reading the path normalises it (see Normalize).

#include <string>
#include <string_view>

#include "QMDirectorySpecImp.h"

class QPDirectorySpec : public QMDirectorySpecImp {
public:
    explicit QPDirectorySpec(std::string path);

    // True when the file system has an entry at the path, a folder or a file.
    bool Exists() const override;
    std::string GetPath() const override { return Normalize(fPath); }
    // The normalised paths, exactly and case-sensitively.
    bool Equals(const QMDirectorySpecImp& other) const override;

    // Drops "." segments and repeated separators and folds "name/.." away.
    // An absolute path never climbs above "/"; a relative path keeps its
    // leading ".." segments (and reads "./" when nothing is left). The
    // result ends with "/"; the empty text stays empty.
    static std::string Normalize(std::string_view path);

private:
    std::string fPath;
};
