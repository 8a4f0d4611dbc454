#pragma once

// Where the cloud service is and how to reach it, from the setting
// "Tarnbeck Server":
//
//   tls://cloud.example.com          TLS, the default port 59781
//   tls://cloud.example.com:6000     TLS on port 6000
//   127.0.0.1:6000  tcp://host:6000  a plain connection
//
// A plain connection carries the password readable by anyone on the way,
// so the transport sends no password over one, unless the server is on
// this computer (a loopback address) and the setting "Tarnbeck Allow Plain
// Local" is on.

#include <string>
#include <string_view>

struct QMTarnbeckServerAddress {
    static constexpr const char* kDefaultPort = "59781";

    std::string host;
    std::string port = kDefaultPort;
    bool tls = true;
    bool allowPlainLocal = false;
    // A file of extra certificate authorities that a TLS server's
    // certificate may be signed by, besides the system's; empty for none.
    std::string authorityFile;

    // Empty when the text names no server (then nothing is asked).
    static QMTarnbeckServerAddress Parse(std::string_view text);
    // From the settings.
    static QMTarnbeckServerAddress FromSettings();
    bool IsEmpty() const { return host.empty(); }
};
