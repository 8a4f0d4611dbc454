/*
 * Asks the update server for its newest version and offers the download page when that version
 * counts as an update. CheckForUpdate builds the address and sends the request; its callback
 * passes the answer to HandleAnswer, which parses it, compares it and looks at the time of the
 * last offer before it asks the writer. The object holds only its clock and its current request,
 * while the server address and the last offer live in the preferences. FormatUpdateCheckTime
 * writes the text that WasOfferedWithinTenDays parses, so the two must keep to one format.
 */
#include "QMVersionCheck.h"

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "QMAlert.h"
#include "QMAppPrefs.h"
#include "QMApplicationLauncher.h"
#include "QMDialogTypes.h"
#include "QMHttpRequest.h"
#include "QMLog.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"

namespace pt = boost::posix_time;

namespace {

// One part of a version: like scanf's "%d", leading blanks, an optional
// sign and digits; -1 when no number starts the text.
int32_t ReadPart(std::string_view part) {
    size_t at = 0;
    while (at < part.size() && std::isspace(static_cast<unsigned char>(part[at]))) ++at;
    bool negative = false;
    // The sign is consumed before the digit test, so "-" alone gives -1 while "-4" gives -4.
    if (at < part.size() && (part[at] == '+' || part[at] == '-')) negative = part[at++] == '-';
    if (at >= part.size() || !std::isdigit(static_cast<unsigned char>(part[at]))) return -1;
    int64_t value = 0;
    // Capping after each digit keeps the next multiplication inside int64_t however long the
    // number is: 99999999999 reads as 2147483647. Reading stops at the first other character, so
    // "5b" gives 5.
    for (; at < part.size() && std::isdigit(static_cast<unsigned char>(part[at])); ++at)
        value = std::min<int64_t>(value * 10 + (part[at] - '0'), INT32_MAX);
    return static_cast<int32_t>(negative ? -value : value);
}

pt::ptime LocalNow() { return pt::second_clock::local_time(); }

bool IsWebAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

QMVersion ParseVersionString(std::string_view text) {
    QMVersion version;
    int32_t* parts[] = {&version.major, &version.minor, &version.patch};
    for (int32_t* part : parts) {
        // Without a further dot, substr takes the whole rest and the loop ends, so "9.1" gives (9,
        // 1, 0). A final dot leaves an empty part to read, so "9." gives (9, -1, 0).
        const size_t dot = text.find('.');
        *part = ReadPart(text.substr(0, dot));
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return version;
}

QMVersion GetCurrentVersion() { return ParseVersionString(kQMVersionText); }

bool IsUpdateAvailable(const QMVersion& current, const QMVersion& offered) {
    // A later patch of an earlier minor version (9.1.0 against 9.0.5) is
    // no update.
    return current.major == offered.major &&
           std::tie(current.minor, current.patch) < std::tie(offered.minor, offered.patch);
}

bool WasOfferedWithinTenDays(const std::string& lastOffer, const pt::ptime& now) {
    if (lastOffer.empty()) return false;
    pt::ptime last;
    // time_from_string throws on text it cannot parse, and a damaged setting must not end the
    // check.
    try {
        last = pt::time_from_string(lastOffer);
    } catch (const std::exception&) {
        return false;
    }
    // Special values such as not_a_date_time have no usable hour count, so they are sorted out
    // before the subtraction.
    if (last.is_special() || now.is_special()) return false;
    // Integer division drops the part day: 263 hours gives 10 and still counts as recent, 264
    // gives 11 and does not. The absolute value covers a clock set back since the offer.
    const int64_t days = std::llabs((now - last).hours() / 24);
    return days <= 10;
}

std::string FormatUpdateCheckTime(const pt::ptime& time) {
    const std::string iso = pt::to_iso_extended_string(time);  // 2026-12-17T04:30:00
    // Nineteen characters end at the seconds, which cuts off any fraction; index 10 is the "T"
    // between date and time.
    std::string text = iso.substr(0, 19);
    if (text.size() > 10) text[10] = ' ';
    return text;
}

// An empty std::function throws when called, so a missing clock is replaced here and fNow can be
// called without a test.
QMVersionCheck::QMVersionCheck(Clock now) : fNow(now ? std::move(now) : Clock(LocalNow)) {}

// Defined here because unique_ptr needs the complete QMHttpRequest to delete it, and the header
// only declares that class.
QMVersionCheck::~QMVersionCheck() = default;

bool QMVersionCheck::IsWaiting() const { return fRequest && fRequest->IsWaiting(); }

std::string QMVersionCheck::UpdateServer() {
    std::string address;
    QMPreference().GetString(QMPrefKeys::kUpdateServer, address);
    if (address.empty()) return {};
    if (!IsWebAddress(address)) {
        QMLog::Warning("the update check is off: the update server \"" + address +
                       "\" is not an http or https address");
        return {};
    }
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

bool QMVersionCheck::CheckForUpdate(const QMVersion& current) {
    if (!QMAppPrefs::Instance().GetCheckForUpdates()) return false;
    const std::string server = UpdateServer();
    if (server.empty()) return false;
    // A server named with a folder ("https://example.com/quillmate") is
    // asked under that folder.
    const size_t hostEnd = server.find('/', server.find("://") + 3);
    const std::string host = server.substr(0, hostEnd);
    const std::string folder = hostEnd == std::string::npos ? std::string() : server.substr(hostEnd);
    fRequest = std::make_unique<QMHttpRequest>(host, folder + kVersionPath, std::string(), std::string());
    if (!fRequest->Connect()) {
        QMLog::Warning("the update check found nothing: " + server + " " + fRequest->GetResponse());
        // Dropping the request makes IsWaiting answer false after a failed connection.
        fRequest.reset();
        return false;
    }
    // The request is this check's: an answer that comes after the check
    // went is dropped with it.
    return fRequest->Send(kDeadlineMs, kMostAnswerBytes, [this, current, server](bool answered) {
        // GetResponse serves both outcomes: the text logged after a failure, or the version to
        // parse.
        const std::string response = fRequest->GetResponse();
        if (!answered) {
            QMLog::Warning("the update check found nothing: " + server + " " + response);
            return;
        }
        HandleAnswer(current, response);
    });
}

bool QMVersionCheck::HandleAnswer(const QMVersion& current, const std::string& answerText) {
    const QMVersion offered = ParseVersionString(answerText);
    // A page of HTML, for example, starts with no number and so parses to major -1.
    if (offered.major < 0) {
        QMLog::Warning("the update check found nothing: the update server's answer is not a version");
        return false;
    }
    // Another major version is a new program, not an update.
    if (offered.major != current.major) return false;
    if (!IsUpdateAvailable(current, offered)) return false;
    std::string last;
    QMPreference().GetString(QMPrefKeys::kLastUpdateCheck, last);
    // One clock reading serves both the ten-day test and the stored time, so the rest period
    // counts from just before the question, not from the answer.
    const pt::ptime now = fNow();
    if (WasOfferedWithinTenDays(last, now)) return false;
    const int answer = ShowAlert(kQuestion, {}, kQMAlertButtonsYesNo, QuestionDialogType());
    if (answer == kQMAlertYes) {
        if (QMApplicationLauncher* launcher = QMApplicationLauncher::Instance())
            launcher->OpenURL(UpdateServer() + kDownloadPath);
    }
    // Whatever the answer, the question rests for ten days.
    QMPreference().SetString(QMPrefKeys::kLastUpdateCheck, FormatUpdateCheckTime(now));
    return true;
}
