/*
 * Helpers for tests that touch files, the environment or raw bytes. TempDir and ScopedEnv undo
 * their change on destruction, so their effect is bound to a scope. ReplayCorpus uses Fixture and
 * ReadFile to feed a folder's files to a reader, and turns a throwing reader into a test failure.
 */
#include "QMTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace qmtest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qmtest-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the buffer must be writable and afterwards holds the
    // real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    fPath = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal isn't thrown out of the destructor, which would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(fPath, ignored);
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : fName(std::move(name)) {
    // Copied before the change, as setenv may invalidate the pointer. A variable that was unset
    // leaves fOld empty, and the destructor unsets it again.
    if (const char* old = std::getenv(fName.c_str())) fOld = old;
    if (value)
        setenv(fName.c_str(), value->c_str(), 1);
    else
        unsetenv(fName.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (fOld)
        setenv(fName.c_str(), fOld->c_str(), 1);
    else
        unsetenv(fName.c_str());
}

std::string Hex(std::string_view hex) {
    std::string out;
    // The pending first digit, or -1 for none. "4a" holds 4, then appends 4 * 16 + 10 = 74;
    // whitespace may even split a pair.
    int high = -1;
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else if (c == ' ' || c == '\n' || c == '\t' || c == '\r') continue;
        else throw std::invalid_argument("bad hex digit");
        if (high < 0) {
            high = v;
        } else {
            out += static_cast<char>(high * 16 + v);
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("odd number of hex digits");
    return out;
}

std::string ToHex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        // A signed char of 0xff would shift to a negative index.
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path Fixture(std::string_view relative) {
    return std::filesystem::path(QM_FIXTURES_DIR) / relative;
}

int ReplayCorpus(std::string_view relative, const std::function<bool(const uint8_t*, size_t)>& read) {
    const auto folder = Fixture(relative);
    int inputs = 0;
    int taken = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = ReadFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        bool ok = false;
        // After a throw ok stays false: the input counts as read but not taken, and the loop goes
        // on.
        EXPECT_NO_THROW(ok = read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        taken += ok ? 1 : 0;
        ++inputs;
    }
    // Without this an empty folder would pass unnoticed.
    EXPECT_GT(inputs, 0) << "no inputs under " << folder;
    return taken;
}

}  // namespace qmtest
