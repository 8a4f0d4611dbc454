#pragma once

// What the benchmark programs that start child processes share: a private
// folder removed at the end of the run, laid out as a home (with its
// settings folder) and a runtime folder, and the environment that points a
// child at it, so that no benchmark ever reads or writes the writer's own
// settings and no running copy of the program answers it. Header only: it
// needs nothing but the C++ and POSIX libraries.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace qmbench {

// A folder of its own under the temporary folder ("<prefix>-XXXXXX"), with
// "home", "home/config" and "runtime" (private, as a runtime folder must
// be) in it; removed with everything in it at the end. Path() is empty
// when the folder could not be made.
class ChildFolder {
public:
    explicit ChildFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) return;
        fPath = pattern;
        std::error_code ignored;
        std::filesystem::create_directories(Home() / "config", ignored);
        std::filesystem::create_directories(Runtime(), ignored);
        chmod(Runtime().c_str(), 0700);
    }
    ~ChildFolder() {
        std::error_code ignored;
        if (!fPath.empty()) std::filesystem::remove_all(fPath, ignored);
    }
    ChildFolder(const ChildFolder&) = delete;
    ChildFolder& operator=(const ChildFolder&) = delete;

    const std::filesystem::path& Path() const { return fPath; }
    std::filesystem::path Home() const { return fPath / "home"; }
    std::filesystem::path Runtime() const { return fPath / "runtime"; }

private:
    std::filesystem::path fPath;
};

// The environment of a child started in the folder: this process's, with
// the home, settings and runtime folders replaced by the folder's, the Qt
// platform given, no session bus (a writer's desktop services must not
// answer) and no start-up probe; `extra` entries ("NAME=value") are added.
inline std::vector<std::string> ChildEnvironment(const std::filesystem::path& folder, const std::string& platform,
                                                 std::initializer_list<std::string> extra = {}) {
    const std::vector<std::string> replaced{"HOME=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "QT_QPA_PLATFORM=",
                                            "QM_EXIT_AFTER_STARTUP=", "DBUS_SESSION_BUS_ADDRESS="};
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string value(*entry);
        bool drop = false;
        for (const std::string& name : replaced) drop = drop || value.rfind(name, 0) == 0;
        if (!drop) env.push_back(value);
    }
    env.push_back("HOME=" + (folder / "home").string());
    env.push_back("XDG_CONFIG_HOME=" + (folder / "home" / "config").string());
    env.push_back("XDG_RUNTIME_DIR=" + (folder / "runtime").string());
    env.push_back("QT_QPA_PLATFORM=" + platform);
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// A benchmark program whose children inherit its own environment: for the
// whole run its home, settings and runtime folders are the private
// folder's, which also holds the run's own files (Path()).
class PrivateHome {
public:
    explicit PrivateHome(const std::string& prefix) : fFolder(prefix) {
        if (fFolder.Path().empty()) return;
        setenv("HOME", fFolder.Home().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (fFolder.Home() / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", fFolder.Runtime().c_str(), 1);
    }
    const std::filesystem::path& Path() const { return fFolder.Path(); }

private:
    ChildFolder fFolder;
};

}  // namespace qmbench
