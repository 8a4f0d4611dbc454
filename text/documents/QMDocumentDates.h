#pragma once

// Dates as documents and the cloud client show them, and the name proposed
// for a dated backup copy.

#include <string>
#include <string_view>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

enum class QMTimeZone { kAsGiven, kUTCToLocal };

// "Dec 05, 2012 02:30 PM": the English three-letter month, a two-digit
// day, the four-digit year and the time on a 12-hour clock (midnight and
// noon both show as 12). An invalid time gives the empty text.
std::string FormatDateTime(const boost::posix_time::ptime& time, QMTimeZone zone);

// The same for a text such as "2012-12-05 14:30:00"; a text that is not a
// date and time of that form gives the empty text.
std::string FormatDateTimeText(std::string_view text, QMTimeZone zone);

// The path without the extension of its file name, followed by the date as
// month-day-year ("/scripts/My.Script12-05-2012"). A dot in a folder name
// is not taken for an extension.
std::string MakeDatedBackupName(const std::string& path, const boost::gregorian::date& date);
