#pragma once

// What the benchmark programs that start child processes share: a private
// folder removed at the end of the run, laid out as a home (with its
// settings folder) and a runtime folder, and the environment that points a
// child at it, so that no benchmark ever reads or writes the writer's own
// settings and no running copy of the program answers it. Header only: it
// needs nothing but the C++ and POSIX libraries.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// With QM_MEMORY_STEPS set, a child writes to its error stream what it
// holds after each step (/proc/self/smaps_rollup and the peak so far), to
// show which step adds what; with QM_MEMORY_SMAPS naming a folder too, it
// copies /proc/self/smaps there at each step, a file named after it.
inline void ReportMemoryStep(const char* step) {
    if (!std::getenv("QM_MEMORY_STEPS")) return;
    auto readKiB = [](const char* file, const std::string& field) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + field.size());
        return 0.0;
    };
    const double rss = readKiB("/proc/self/smaps_rollup", "Rss:");
    const double anonymous = readKiB("/proc/self/smaps_rollup", "Anonymous:");
    const double peak = readKiB("/proc/self/status", "VmHWM:");
    std::fprintf(stderr, "%-22s rss %6.1f  files %6.1f  anonymous %6.1f  peak %6.1f MiB\n", step, rss / 1024,
                 (rss - anonymous) / 1024, anonymous / 1024, peak / 1024);
    if (const char* folder = std::getenv("QM_MEMORY_SMAPS")) {
        std::ifstream in("/proc/self/smaps");
        std::ofstream(std::string(folder) + "/" + step) << in.rdbuf();
    }
}

}  // namespace qmbench
