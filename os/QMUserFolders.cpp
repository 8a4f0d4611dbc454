/*
 * Finds the user's folders by trying an environment variable first and then a fallback: the user
 * database for the home folder, fixed paths below the home folder or the system root for the
 * others. DataHome, ConfigHome and Documents build on Home, so an empty home passes through them
 * as an empty answer unless a variable or the user-dirs file supplies a path. Nothing is cached
 * between calls.
 */
#include "QMUserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace QMUserFolders {

namespace {

// The size test keeps the root folder: "///" shrinks to "/" and not to an empty string, which
// callers would take for "not found".
std::string WithoutClosingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The variable's value when it holds an absolute path.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::string();
    return WithoutClosingSlash(value);
}

// An empty base stays empty; otherwise a missing home would turn "/.config" into a folder at the
// system root.
std::string Below(const std::string& base, const char* rest) { return base.empty() ? base : base + rest; }

}  // namespace

std::string Home() {
    if (std::string home = AbsoluteVariable("HOME"); !home.empty()) return home;
    // sysconf answers -1 when the system names no limit, and the buffer is then 16384 bytes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives result 0 with `found` null, so both are tested. The strings of
    // `entry` point into `buffer`, which must live until pw_dir has been copied.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::string();
    if (!found->pw_dir || found->pw_dir[0] != '/') return std::string();
    return WithoutClosingSlash(found->pw_dir);
}

std::string DataHome() {
    if (std::string data = AbsoluteVariable("XDG_DATA_HOME"); !data.empty()) return data;
    return Below(Home(), "/.local/share");
}

std::string ConfigHome() {
    if (std::string config = AbsoluteVariable("XDG_CONFIG_HOME"); !config.empty()) return config;
    return Below(Home(), "/.config");
}

std::string SharedData() {
    if (const char* dirs = std::getenv("XDG_DATA_DIRS")) {
        std::istringstream list(dirs);
        // Empty and relative entries are passed over: "share::/opt/share/:/usr/share" gives
        // "/opt/share".
        for (std::string entry; std::getline(list, entry, ':');)
            if (!entry.empty() && entry[0] == '/') return WithoutClosingSlash(entry);
    }
    return "/usr/local/share";
}

std::string DocumentsFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        // 19 is the length of the searched text, its opening quote included. A line commented out
        // with "#" fails here, as the comparison begins at the first byte that is not blank.
        if (start == std::string::npos || line.compare(start, 19, "XDG_DOCUMENTS_DIR=\"") != 0) continue;
        // The value is quoted for the shell: a backslash keeps the next byte.
        std::string value;
        bool closed = false;
        for (size_t i = start + 19; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        // A line without its closing quote is dropped whole, and the search goes on with the next
        // line.
        if (!closed) continue;
        // The name must end after its five bytes, so "$HOMEWORK/x" is not taken for the home
        // folder. With home "/home/u", "$HOME/Texts/" gives "/home/u/Texts".
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            if (home.empty()) continue;
            return WithoutClosingSlash(home + value.substr(5));
        }
        if (!value.empty() && value[0] == '/') return WithoutClosingSlash(value);
    }
    return std::string();
}

std::string Documents() {
    const std::string home = Home();
    const std::string config = ConfigHome();
    if (!config.empty()) {
        std::ifstream file(config + "/user-dirs.dirs");
        std::ostringstream text;
        // A file that cannot be opened adds no text, so the parser finds nothing and the home
        // folder is answered.
        text << file.rdbuf();
        if (std::string documents = DocumentsFromUserDirs(text.str(), home); !documents.empty()) return documents;
    }
    return home;
}

std::string Temp() {
    const char* temp = std::getenv("TMPDIR");
    if (!temp || temp[0] != '/') return "/tmp";
    return WithoutClosingSlash(temp);
}

std::string ProgramFile() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        // readlink cuts a long path silently and adds no closing zero, so a completely filled
        // buffer may hold only part of the path. A path of 5000 bytes fills the first 4096, then
        // fits into 8192.
        if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace QMUserFolders
