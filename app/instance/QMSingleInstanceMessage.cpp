/*
 * Builds and reads the request that one start of the program sends another, and finds the socket
 * path where they meet. EncodeRequest writes the layout that RequestReader checks piece by piece
 * as bytes arrive, so the two must change together. The reader gathers bytes in its buffer until
 * it settles on complete or bad.
 */
#include "QMSingleInstanceMessage.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "QMUserFolders.h"

namespace QMSingleInstanceMessage {

namespace {

constexpr std::string_view kMagic = "QMOPEN";
constexpr uint8_t kVersion = 1;
// The 6 bytes of the magic, 1 of version and 4 of length.
constexpr size_t kHeaderSize = 11;
constexpr std::string_view kSocketName = "quillmate-9.socket";

// A folder this user owns and nobody else may enter or change; `why`
// names what is wrong otherwise.
bool IsPrivateFolder(const std::string& folder, std::string& why) {
    struct stat info {};
    // lstat looks at a link itself and not at its target, so a link fails the folder test below.
    if (lstat(folder.c_str(), &info) != 0) {
        why = folder + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        why = folder + " is not a folder";
    } else if (info.st_uid != getuid()) {
        why = folder + " belongs to another user";
    } else if ((info.st_mode & 077) != 0) {
        why = folder + " is open to other users";
    } else {
        return true;
    }
    return false;
}

// Strictly less, which leaves room for the closing NUL.
bool FitsSocketAddress(const std::string& path) { return path.size() < sizeof(sockaddr_un::sun_path); }

}  // namespace

std::string EncodeRequest(std::string_view path) {
    std::string bytes(kMagic);
    bytes += char(kVersion);
    const auto length = uint32_t(path.size());
    // Lowest byte first: a length of 300 (0x12C) goes out as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes += char((length >> shift) & 0xFF);
    bytes.append(path);
    return bytes;
}

RequestReader::State RequestReader::Fail(std::string problem) {
    fProblem = std::move(problem);
    fBuffer.clear();
    return fState = State::kBad;
}

RequestReader::State RequestReader::Feed(std::string_view bytes) {
    // Bad is final: later bytes are ignored and the first problem stays.
    if (fState == State::kBad) return fState;
    if (fState == State::kComplete) return bytes.empty() ? fState : Fail("bytes after the request");
    fBuffer.append(bytes);
    // Compares only as much as has arrived, so a wrong start is refused at its first wrong byte.
    const size_t magicSeen = std::min(fBuffer.size(), kMagic.size());
    if (fBuffer.compare(0, magicSeen, kMagic.substr(0, magicSeen)) != 0) return Fail("not a request to open a file");
    if (fBuffer.size() > kMagic.size() && uint8_t(fBuffer[kMagic.size()]) != kVersion)
        return Fail("a request of another version");
    if (fBuffer.size() < kHeaderSize) return fState;
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= uint32_t(uint8_t(fBuffer[7 + i])) << (8 * i);
    // Tested as soon as the header is in, so an oversized length is refused without waiting for
    // its path.
    if (length > kMaxPath) return Fail("a path longer than " + std::to_string(kMaxPath) + " bytes");
    if (fBuffer.size() < kHeaderSize + length) return fState;
    if (fBuffer.size() > kHeaderSize + length) return Fail("bytes after the request");
    // A length of 0 is complete with an empty path, the request that names no file.
    fPath = fBuffer.substr(kHeaderSize);
    if (fPath.find('\0') != std::string::npos) return Fail("a path with a zero byte");
    fBuffer.clear();
    return fState = State::kComplete;
}

std::optional<std::string> SocketPath(std::string& problem) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string why;
    if (runtime != nullptr && runtime[0] == '/') {
        const std::string folder(runtime);
        const std::string path = folder + "/" + std::string(kSocketName);
        // A runtime folder that fails either test is no error; the temporary folder is tried next.
        if (IsPrivateFolder(folder, why) && FitsSocketAddress(path)) return path;
    }
    const std::string folder = QMUserFolders::Temp() + "/quillmate-" + std::to_string(getuid());
    // A folder that already exists is accepted here only to be judged by IsPrivateFolder below,
    // since mkdir's mode says nothing about it.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = folder + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!IsPrivateFolder(folder, why)) {
        problem = why;
        return std::nullopt;
    }
    const std::string path = folder + "/" + std::string(kSocketName);
    if (!FitsSocketAddress(path)) {
        problem = path + " is too long for a socket";
        return std::nullopt;
    }
    return path;
}

}  // namespace QMSingleInstanceMessage
