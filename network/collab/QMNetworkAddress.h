#pragma once

// A TCP endpoint of a collaboration session: a host (a dotted address or a
// host name) and a port.

#include <cstdint>
#include <string>

struct QMNetworkAddress {
    QMNetworkAddress() = default;
    QMNetworkAddress(std::string host, int32_t port) : host(std::move(host)), port(port) {}

    std::string host;
    int32_t port = 0;

    bool operator==(const QMNetworkAddress&) const = default;
};
