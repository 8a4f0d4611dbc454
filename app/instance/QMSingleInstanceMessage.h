#pragma once

// What a second start of the program tells the running one over the
// user's local socket: "open this file" (or, with no file, "come to the
// front"), and the running copy's answer that it took the request. The
// request's bytes:
//
//   offset  size  field
//   0       6     "QMOPEN"
//   6       1     version, 1
//   7       4     length n of the path, little-endian, at most kMaxPath
//   11      n     the path (UTF-8 bytes as the file system has them)
//
// The answer is the four bytes "QMOK". The socket lives in a folder only
// this user can enter (see SocketPath), so two users never share it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QMSingleInstanceMessage {

inline constexpr uint32_t kMaxPath = 16384;
inline constexpr std::string_view kAnswer = "QMOK";

std::string EncodeRequest(std::string_view path);

// Reads a request as its bytes arrive.
class RequestReader {
public:
    enum class State { kIncomplete, kComplete, kBad };

    // Takes more bytes; bytes after a complete request make it bad.
    State Feed(std::string_view bytes);
    State GetState() const { return fState; }
    // The path of a complete request.
    const std::string& GetPath() const { return fPath; }
    // Why a request is bad.
    const std::string& GetProblem() const { return fProblem; }

private:
    State Fail(std::string problem);

    std::string fBuffer;
    std::string fPath;
    std::string fProblem;
    State fState = State::kIncomplete;
};

// The socket of this user's running copy: in $XDG_RUNTIME_DIR when that is
// a folder of this user's that nobody else may enter; otherwise in a
// folder "quillmate-<uid>" of the temporary folder, made private to the
// user, and refused when it exists as anything else (another user's
// folder, a link, one that others may enter). Nothing when no such folder
// can be had; `problem` then says why.
std::optional<std::string> SocketPath(std::string& problem);

}  // namespace QMSingleInstanceMessage
