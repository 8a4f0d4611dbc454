/*
 * Provides both halves of the passphrase check, so that the passphrase itself is not sent. One
 * side makes a random challenge, the other answers with a hash of it keyed by the passphrase, and
 * the two answers can then be compared. Ready has to succeed before the others are called, since
 * it loads the library they use.
 */
#include "QMCollabPassphrase.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "QMLog.h"
#include "QMOpenSSLLibrary.h"

namespace QMCollabPassphrase {

namespace {

std::string Hex(const unsigned char* bytes, size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first, so byte 10 gives "0a" and 32 bytes give 64 digits.
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 15]);
    }
    return out;
}

}  // namespace

bool Ready() {
    if (QMOpenSSLLibrary::Load()) return true;
    QMLog::Warning("Collaboration: the passphrase check cannot run: " + QMOpenSSLLibrary::Failure());
    return false;
}

std::string MakeChallenge() {
    unsigned char bytes[32];
    // A challenge that could be guessed would let a recorded answer in.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for the session challenge");
    return Hex(bytes, sizeof bytes);
}

// HMAC-SHA256 over the challenge's hex text as received, not over the bytes it stands for. Both
// ends must hash that same text to get the same 64 digits.
std::string Answer(std::string_view passphrase, std::string_view challenge) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // An empty view may have no address; HMAC wants one even for no bytes.
    const char* key = passphrase.empty() ? "" : passphrase.data();
    const char* data = challenge.empty() ? "" : challenge.data();
    if (HMAC(EVP_sha256(), key, static_cast<int>(passphrase.size()), reinterpret_cast<const unsigned char*>(data),
             challenge.size(), digest, &size) == nullptr)
        throw std::runtime_error("the session passphrase could not be hashed");
    return Hex(digest, size);
}

bool SameInConstantTime(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The time taken does not tell where the first difference lies. Empty views are equal and skip
    // the call, as they may have no address.
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace QMCollabPassphrase
