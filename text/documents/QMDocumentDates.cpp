/*
 * Turns Boost times into fixed English text and builds names for backup copies. FormatDateTimeText
 * checks the shape of its text, lets Boost parse it and passes the result to FormatDateTime, so
 * both give the same output form. A standard exception in either ends as an empty string, which
 * callers must expect.
 */
#include "QMDocumentDates.h"

#include <cstdio>
#include <exception>

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string FormatDateTime(const boost::posix_time::ptime& given, QMTimeZone zone) {
    try {
        // Infinities and not-a-date-time have no calendar fields to print.
        if (given.is_special()) return {};
        boost::posix_time::ptime time = given;
        if (zone == QMTimeZone::kUTCToLocal)
            time = boost::date_time::c_local_adjustor<boost::posix_time::ptime>::utc_to_local(time);
        const auto date = time.date();
        const auto clock = time.time_of_day();
        const int hours = static_cast<int>(clock.hours());
        // A 12-hour clock has no hour 0: midnight is 12 AM, noon 12 PM.
        const int shown = hours % 12 == 0 ? 12 : hours % 12;
        char text[64];
        // Boost counts months from 1 and the table from 0. Hour 14 prints as 02 PM, hour 0 as 12
        // AM.
        std::snprintf(text, sizeof text, "%s %02d, %04d %02d:%02d %s", kMonths[date.month() - 1],
                      static_cast<int>(date.day()), static_cast<int>(date.year()), shown,
                      static_cast<int>(clock.minutes()), hours < 12 ? "AM" : "PM");
        return text;
    } catch (const std::exception&) {
        return {};
    }
}

namespace {

// "%Y-%m-%d %H:%M:%S", with a fraction of a second or not: the only form a
// date and time is read in. The text may come from a server; Boost's own
// reading of an over-long number is not safe, so nothing else reaches it.
bool HasDateTimeForm(std::string_view text) {
    static constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
    if (text.size() < kForm.size()) return false;
    for (size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return false;
    }
    std::string_view fraction = text.substr(kForm.size());
    if (fraction.empty()) return true;
    // A dot needs one to nine digits after it, hence a length of 2 to 10: ".5" passes, a lone "."
    // does not.
    if (fraction.front() != '.' || fraction.size() < 2 || fraction.size() > 10) return false;
    return fraction.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string FormatDateTimeText(std::string_view text, QMTimeZone zone) {
    if (!HasDateTimeForm(text)) return {};
    try {
        // The form check looks at digits, not ranges: "2012-13-05 14:30:00" gets this far, and
        // Boost throws on month 13.
        return FormatDateTime(boost::posix_time::time_from_string(std::string(text)), zone);
    } catch (const std::exception&) {
        return {};
    }
}

std::string MakeDatedBackupName(const std::string& path, const boost::gregorian::date& date) {
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // In "/a.b/script" the last dot is at 2 and the name starts at 5, so the whole path is kept.
    std::string name = dot != std::string::npos && dot >= nameStart ? path.substr(0, dot) : path;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d", static_cast<int>(date.month()),
                  static_cast<int>(date.day()), static_cast<int>(date.year()));
    return name + stamp;
}
