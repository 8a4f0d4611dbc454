#pragma once

// The texts of live collaboration (alerts, chat lines, the session window's
// title) by their numbers in the program's numbered string table, so that
// a translated table changes them with the rest of the program.

#include <cstdint>
#include <string>

namespace QMCollabTexts {

inline constexpr int32_t kHasJoined = 205;         // " has joined the session"
inline constexpr int32_t kHasLeft = 206;           // " has left the session"
inline constexpr int32_t kConnectionLost = 207;    // "**** Connection to host lost"
inline constexpr int32_t kHasControl = 208;        // " has control of the script"
inline constexpr int32_t kNoticeMark = 209;        // "**** "
inline constexpr int32_t kCouldNotStart = 210;     // the alert when listening or connecting failed
inline constexpr int32_t kJoinIncomplete = 211;    // the join dialog's message for a missing entry
inline constexpr int32_t kHostIncomplete = 212;    // the host dialog's message for a missing entry
inline constexpr int32_t kStarting = 213;          // "Starting a Pendlewick session."
inline constexpr int32_t kStartingDetail = 214;    // what starting the session does
inline constexpr int32_t kOtherVersion = 218;      // before the host's version
inline constexpr int32_t kYourVersion = 219;       // before this copy's version
inline constexpr int32_t kNotPossible = 220;       // after it
inline constexpr int32_t kHasRequested = 221;      // " has requested control."
inline constexpr int32_t kSessionTitle = 222;      // "Pendlewick session"
inline constexpr int32_t kLeaveQuestion = 215;     // asked before leaving a session

}  // namespace QMCollabTexts

// The numbered text: from the program's registered string source (the
// shipped table, or a translation of it) and, where none is registered
// or it lacks the number, from the table compiled into the program.
std::string QMCollabText(int32_t number);
