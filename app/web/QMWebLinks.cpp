/*
 * Turns a menu command into a web address and hands it to the launcher. LaunchWebLink gets the
 * address from WebLinkAddress, which joins a fixed path to a site that Site reads from the
 * preferences on each call, so a changed setting takes effect at the next use. An empty address
 * marks a command that is no web link.
 */
#include "QMWebLinks.h"

#include "QMApplicationLauncher.h"
#include "QMCommandIDs.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMVersionCheck.h"

namespace {

// Final slashes are removed from stored and default addresses alike, because callers append paths
// that begin with "/".
std::string Site(std::string_view key, const char* fallback) {
    std::string address;
    QMPreference().GetString(key, address);
    if (!address.starts_with("http://") && !address.starts_with("https://")) address = fallback;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace

namespace QMWebLinks {

std::string WebSite() { return Site(QMPrefKeys::kWebSite, kDefaultWebSite); }

std::string WebLinkAddress(int32_t commandID) {
    switch (commandID) {
        case QMCommandIDs::kCheckForUpdates:
            // With version 9.0.2 the address ends in "?product=qm&version=9.0.2".
            return WebSite() + "/support/checkupdate.php4?product=qm&version=" + kQMVersionText;
        case QMCommandIDs::kHomePage: return WebSite() + "/";
        case QMCommandIDs::kWebSupport: return WebSite() + "/support/";
        case QMCommandIDs::kSubmitFeedback: return WebSite() + "/company/feedback.php?id=feedback";
        case QMCommandIDs::kEmailSupport: return WebSite() + "/help";
        case QMCommandIDs::kHelpTopics: return Site(QMPrefKeys::kOnlineManual, kDefaultOnlineManual) + "/";
        case QMCommandIDs::kScriptSharingLink: return Site(QMPrefKeys::kTarnbeckWebSite, kDefaultTarnbeckWebSite) + "/";
        default: return {};
    }
}

// These cases must match those in WebLinkAddress; a command added to only one of them would be
// reported as a link without opening, or the reverse.
bool IsWebLink(int32_t commandID) {
    switch (commandID) {
        case QMCommandIDs::kCheckForUpdates:
        case QMCommandIDs::kHomePage:
        case QMCommandIDs::kWebSupport:
        case QMCommandIDs::kSubmitFeedback:
        case QMCommandIDs::kEmailSupport:
        case QMCommandIDs::kHelpTopics:
        case QMCommandIDs::kScriptSharingLink: return true;
        default: return false;
    }
}

bool LaunchWebLink(int32_t commandID) {
    const std::string address = WebLinkAddress(commandID);
    if (address.empty()) return false;
    QMApplicationLauncher* launcher = QMApplicationLauncher::Instance();
    // The null test comes first, so without a launcher the result is false and nothing is called.
    return launcher && launcher->OpenURL(address);
}

}  // namespace QMWebLinks
