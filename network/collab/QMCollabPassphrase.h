#pragma once

// The session passphrase check. The host sends each new connection a
// random challenge; the guest answers with HMAC-SHA-256 of the challenge
// keyed with the passphrase, so the passphrase itself never travels and a
// recorded answer is worth nothing for the next connection. The host
// compares answers in constant time. Passphrases are kept in memory only.

#include <string>
#include <string_view>

namespace QMCollabPassphrase {

// Loads the library the check hashes with (once); false, with the reason
// logged, when it cannot be loaded: no session can start then.
bool Ready();

// 32 random bytes as 64 lower-case hex digits; throws when the system
// gives no random bytes.
std::string MakeChallenge();
// HMAC-SHA-256 (passphrase, challenge) as 64 lower-case hex digits.
std::string Answer(std::string_view passphrase, std::string_view challenge);
// Equal lengths and bytes, in time that does not depend on where they
// differ.
bool SameInConstantTime(std::string_view a, std::string_view b);

}  // namespace QMCollabPassphrase
