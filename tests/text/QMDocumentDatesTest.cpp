/*
 * Checks the date text of documents and the names of dated backups. Times are formatted both from
 * a ptime and from text, and the results are compared with fixed strings and with Boost's own
 * output, so an error in the expected strings would show as well. Text that cannot be read as a
 * full date and time has to give an empty string, not an exception.
 */
#include "QMDocumentDates.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

// Boost's own formatting of the same time: "%b %d, %Y %I:%M %p".
std::string BoostFormatted(const ptime& time) {
    std::ostringstream out;
    // The locale takes ownership of the facet, so nothing deletes it here. Starting from the
    // classic locale keeps month names and AM or PM independent of the machine's settings.
    out.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_facet("%b %d, %Y %I:%M %p")));
    out << time;
    return out.str();
}

struct DateCase {
    const char* time;
    const char* expected;
};

class FormatDateTimeTest : public testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTimeTest, MatchesBoostsTwelveHourFormat) {
    const ptime time = time_from_string(GetParam().time);
    EXPECT_EQ(FormatDateTime(time, QMTimeZone::kAsGiven), GetParam().expected);
    EXPECT_EQ(FormatDateTime(time, QMTimeZone::kAsGiven), BoostFormatted(time));
    EXPECT_EQ(FormatDateTimeText(GetParam().time, QMTimeZone::kAsGiven), GetParam().expected);
}

// The hours around the turn matter most: 00:05 becomes 12:05 AM and 12:30 stays 12:30 PM. The 59
// seconds are cut off, not rounded up to 12:31.
INSTANTIATE_TEST_SUITE_P(Times, FormatDateTimeTest,
                         testing::Values(DateCase{"2012-12-05 14:30:00", "Dec 05, 2012 02:30 PM"},
                                         DateCase{"2012-12-05 00:05:00", "Dec 05, 2012 12:05 AM"},
                                         DateCase{"2012-12-05 12:30:59", "Dec 05, 2012 12:30 PM"},
                                         DateCase{"2012-01-09 13:07:00", "Jan 09, 2012 01:07 PM"},
                                         DateCase{"2000-02-29 09:00:00", "Feb 29, 2000 09:00 AM"},
                                         DateCase{"1999-07-31 23:59:00", "Jul 31, 1999 11:59 PM"}));

TEST(FormatDateTime, ConvertsUniversalTimeToLocalTime) {
    const ptime utc = time_from_string("2012-12-05 14:30:00");
    // Boost works out the expected local time, so the test holds in whichever time zone it runs.
    const ptime local = boost::date_time::c_local_adjustor<ptime>::utc_to_local(utc);
    EXPECT_EQ(FormatDateTime(utc, QMTimeZone::kUTCToLocal), BoostFormatted(local));
}

TEST(FormatDateTime, WhatIsNoDateAndTimeGivesTheEmptyText) {
    EXPECT_EQ(FormatDateTime(ptime(), QMTimeZone::kAsGiven), "");
    // Besides plain nonsense, these are near misses: month 13, a date with no time, a trailing
    // letter, a nine-digit year, a point with no digits behind it and a fraction of thirteen
    // digits.
    for (const char* text : {"", "yesterday", "2012-13-05 14:30:00", "2012-12-05", "30246", "2012-12-05 14:30:00x",
                             "123456789-12-05 14:30:00", "2012-12-05 14:30:00.", "2012-12-05 14:30:00.1234567890123"})
        EXPECT_EQ(FormatDateTimeText(text, QMTimeZone::kAsGiven), "") << text;
}

TEST(MakeDatedBackupName, CutsTheExtensionOfTheFileNameOnly) {
    const boost::gregorian::date date(2012, 12, 5);
    EXPECT_EQ(MakeDatedBackupName("/Scripts/My.Script.qmx", date), "/Scripts/My.Script12-05-2012");
    EXPECT_EQ(MakeDatedBackupName("/Scripts/Draft", date), "/Scripts/Draft12-05-2012");
    // The only dot is in the folder's name, so nothing is cut and the date goes straight onto the
    // end.
    EXPECT_EQ(MakeDatedBackupName("/old.scripts/Draft", date), "/old.scripts/Draft12-05-2012");
}

}  // namespace
