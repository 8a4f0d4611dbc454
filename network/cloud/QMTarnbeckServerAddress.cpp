/*
 * Turns the text of the server setting into a host, a port and a choice of encryption.
 * FromSettings reads the text, hands it to Parse and then adds the two settings that Parse knows
 * nothing of. Text that Parse cannot take comes back as a default address, whose empty host makes
 * IsEmpty true.
 */
#include "QMTarnbeckServerAddress.h"

#include <algorithm>
#include <cctype>

#include "QMPreference.h"

namespace {

constexpr std::string_view kServerSetting = "Tarnbeck Server";
constexpr std::string_view kAllowPlainLocalSetting = "Tarnbeck Allow Plain Local";
constexpr std::string_view kAuthorityFileSetting = "Tarnbeck Certificate Authorities";

// One to five digits. The cast keeps a negative char from reaching isdigit, where it would be
// undefined behaviour.
bool IsPort(std::string_view text) {
    return !text.empty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

QMTarnbeckServerAddress QMTarnbeckServerAddress::Parse(std::string_view text) {
    QMTarnbeckServerAddress address;
    text = Trim(text);
    if (text.starts_with("tls://")) {
        text.remove_prefix(6);
    } else if (text.starts_with("tcp://")) {
        text.remove_prefix(6);
        address.tls = false;
    } else {
        address.tls = false;
    }
    // Must go before the port is split off: "host:6000/" would otherwise fail IsPort on "6000/".
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    // "[::1]:6000", "host:6000", "host".
    std::string_view host = text;
    if (text.starts_with("[")) {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return {};
        // For "[::1]:6000", close is 4, so the host is "::1" and rest is ":6000".
        host = text.substr(1, close - 1);
        std::string_view rest = text.substr(close + 1);
        if (rest.starts_with(":")) {
            if (!IsPort(rest.substr(1))) return {};
            address.port = std::string(rest.substr(1));
        } else if (!rest.empty()) {
            return {};
        }
    } else if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        if (!IsPort(text.substr(colon + 1))) return {};
        host = text.substr(0, colon);
        address.port = std::string(text.substr(colon + 1));
    }
    // Text such as "user@host" or "host/path" ends here as no server.
    if (host.empty() || host.find_first_of(" /\\@") != std::string_view::npos) return {};
    address.host = std::string(host);
    return address;
}

QMTarnbeckServerAddress QMTarnbeckServerAddress::FromSettings() {
    QMPreference preference;
    std::string text;
    preference.GetString(kServerSetting, text);
    QMTarnbeckServerAddress address = Parse(text);
    preference.GetBool(kAllowPlainLocalSetting, address.allowPlainLocal);
    preference.GetString(kAuthorityFileSetting, address.authorityFile);
    return address;
}
