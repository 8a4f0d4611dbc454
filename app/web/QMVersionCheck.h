#pragma once

// The launch-time question whether a newer version exists. When the writer
// has switched the check on (QMAppPrefs) and named an update server
// ("Update Server"), the server is asked once a launch for its newest
// version ("/support/newest-version-available", a POST with an empty
// body). The question "An update for Quillmate is available. ..." is asked
// only when the server names a later version of the same major version
// and the writer was not asked in the last ten days; a Yes opens the
// server's download page in the browser. Nothing is ever downloaded or run
// by the program itself.
//
// The exchange runs in the background with a deadline, so a slow server
// never holds the program up; a server that cannot be reached, answers
// late or answers something that is not a version changes nothing and
// leaves a line in the log (QMLog) saying why.

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QMHttpRequest;

struct QMVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;
    auto operator<=>(const QMVersion&) const = default;
};

// "9.0.2" -> (9, 0, 2): up to three parts split at ".", each read as an
// optionally signed decimal after leading blanks; a part that holds no
// number gives -1, missing parts stay 0, parts after the third are
// ignored. "" gives (-1, 0, 0).
QMVersion ParseVersionString(std::string_view text);

// The program's own version, "9.0.2".
inline constexpr const char* kQMVersionText = "9.0.2";
// The version with its build, as the About box and Customer Support show it.
inline constexpr const char* kQMVersionBuildText = "9.0.2 Build 163";
QMVersion GetCurrentVersion();

// A newer version of the same major version: a higher minor number, or
// the same minor number and a higher patch number.
bool IsUpdateAvailable(const QMVersion& current, const QMVersion& offered);

// Whether the writer was offered an update at most ten whole days from
// `now` (hours between divided by 24, either direction), by the stored
// text. An empty or unreadable text counts as never.
bool WasOfferedWithinTenDays(const std::string& lastOffer, const boost::posix_time::ptime& now);
// The stored form of a date and time: "2026-12-17 04:30:00".
std::string FormatUpdateCheckTime(const boost::posix_time::ptime& time);

class QMVersionCheck {
public:
    using Clock = std::function<boost::posix_time::ptime()>;

    // How long the server may take, from the request to the whole answer.
    static constexpr int32_t kDeadlineMs = 8000;
    // An answer longer than this is not a version.
    static constexpr size_t kMostAnswerBytes = 4096;
    static constexpr const char* kVersionPath = "/support/newest-version-available";
    static constexpr const char* kDownloadPath = "/support/software/quillmate-9.php";
    static constexpr const char* kQuestion =
        "An update for Quillmate is available. Would you like to download it?";

    // `now` gives the local date and time (the system's by default).
    explicit QMVersionCheck(Clock now = {});
    // An answer that comes later finds the check gone and is dropped.
    ~QMVersionCheck();
    QMVersionCheck(const QMVersionCheck&) = delete;
    QMVersionCheck& operator=(const QMVersionCheck&) = delete;

    // Starts the check when it is switched on and a server is named;
    // answers whether a request went out. The answer is handled when it
    // arrives, on the main thread; IsWaiting until then.
    bool CheckForUpdate(const QMVersion& current);
    bool IsWaiting() const;

    // The server's answer (its lines joined): the question when it names
    // an update not offered lately. Answers whether the writer was asked.
    bool HandleAnswer(const QMVersion& current, const std::string& answerText);

    // The update server's address as stored, without a final "/"; empty
    // when none is named or it is not an http or https address (then the
    // reason is logged).
    static std::string UpdateServer();

private:
    Clock fNow;
    std::unique_ptr<QMHttpRequest> fRequest;  // the last request for the version
};
