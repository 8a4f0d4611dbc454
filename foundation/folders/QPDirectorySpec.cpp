/*
 * Holds a folder path as text and normalises it whenever it is read, compared or looked up. Only
 * Exists asks the disk; the rest works on the text, so two paths that reach one folder through a
 * symbolic link stay unequal.
 */
#include "QPDirectorySpec.h"

#include <sys/stat.h>

#include <utility>
#include <vector>

QPDirectorySpec::QPDirectorySpec(std::string path) : fPath(std::move(path)) {
    if (!fPath.empty() && fPath.back() != '/') fPath += '/';
}

bool QPDirectorySpec::Exists() const {
    std::string path = GetPath();
    if (path.empty()) return false;
    // Without the closing "/" the status of a file at the path is found too.
    if (path.size() > 1) path.pop_back();
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

bool QPDirectorySpec::Equals(const QMDirectorySpecImp& other) const { return GetPath() == other.GetPath(); }

// Cuts the text at each "/" and keeps the segments in a stack that ".." pops. "/a/./b//../c" keeps
// a and b, drops b at "..", then keeps c and gives "/a/c/"; "../x/.." loses only x and gives
// "../".
std::string QPDirectorySpec::Normalize(std::string_view path) {
    if (path.empty()) return std::string();
    const bool absolute = path.front() == '/';
    std::vector<std::string_view> kept;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            if (!kept.empty() && kept.back() != "..")
                kept.pop_back();
            else if (!absolute)
                kept.push_back(segment);
            continue;
        }
        kept.push_back(segment);
    }
    std::string result = absolute ? "/" : "";
    for (const std::string_view segment : kept) {
        result += segment;
        result += '/';
    }
    return result.empty() ? "./" : result;
}
