#pragma once

// Small helpers shared by the test suites.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qmtest {

// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return fPath; }
    // The path as a string with a trailing separator, the form folder specs use.
    std::string Folder() const { return fPath.string() + "/"; }

private:
    std::filesystem::path fPath;
};

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string fName;
    std::optional<std::string> fOld;
};

// Bytes from a hex text such as "00 01 ff": blanks and newlines are ignored.
std::string Hex(std::string_view hex);
// The reverse, two lower-case digits a byte, separated by blanks.
std::string ToHex(std::string_view bytes);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// The path of a file under tests/fixtures.
std::filesystem::path Fixture(std::string_view relative);

// Replays every input kept in a fuzz corpus under tests/fixtures through
// the fuzz target's own read, which answers whether it took the input
// whole. An exception fails the test, naming the input; so does an empty
// corpus. Answers how many inputs were taken whole.
int ReplayCorpus(std::string_view relative, const std::function<bool(const uint8_t*, size_t)>& read);

}  // namespace qmtest
