#include "QMFileHandover.h"

#include <filesystem>
#include <map>
#include <mutex>

#include <unistd.h>

namespace {

std::mutex gMutex;
// Claimed targets and the descriptor handed over for each (-1 until then).
std::map<std::string, int>& Claims() {
    static std::map<std::string, int> claims;
    return claims;
}

}  // namespace

namespace QMFileHandover {

std::string TargetOf(const std::string& path) {
    std::error_code ec;
    const auto resolved = std::filesystem::canonical(path, ec);
    return ec ? path : resolved.string();
}

void Claim(const std::string& target) {
    std::lock_guard<std::mutex> hold(gMutex);
    auto [it, added] = Claims().emplace(target, -1);
    if (!added && it->second >= 0) ::close(it->second);
    it->second = -1;
}

int Take(const std::string& target) {
    std::lock_guard<std::mutex> hold(gMutex);
    const auto it = Claims().find(target);
    if (it == Claims().end()) return -1;
    const int fd = it->second;
    Claims().erase(it);
    return fd;
}

bool Offer(const std::string& target, int fd) {
    std::lock_guard<std::mutex> hold(gMutex);
    const auto it = Claims().find(target);
    if (it == Claims().end()) return false;
    // A later save of the same claim replaced the earlier file: only the
    // file now in place is worth holding.
    if (it->second >= 0) ::close(it->second);
    it->second = fd;
    return true;
}

}  // namespace QMFileHandover
