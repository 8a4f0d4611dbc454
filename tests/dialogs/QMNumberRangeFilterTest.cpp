/*
 * Checks how typed text becomes a number and when it is refused, from a range filter's edits down
 * to the text-to-integer conversion and the input dialog's result. The fixture builds the dialog
 * types and installs a factory that records alerts instead of showing them, so a test can count
 * refusals by counting alerts. The last two tests run without that fixture.
 */
#include "QMInputFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMAlert.h"
#include "QMDialogFactory.h"
#include "QMDialogTypes.h"

namespace {

class AlertLog : public QMNullDialogFactory {
public:
    int RunAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type,
                 const std::string&, const std::string&) override {
        alerts.push_back(message);
        details.push_back(detail);
        kinds.push_back(type.GetIconValue());
        sets.push_back(buttons);
        return kQMAlertOK;
    }
    // Entry i of each vector describes the same alert, because RunAlert appends to all four.
    std::vector<std::string> alerts, details;
    std::vector<int> kinds, sets;
};

class QMNumberRangeFilterTest : public testing::Test {
protected:
    void SetUp() override {
        QMBuildDialogTypes();
        // fLog only borrows the installed factory, so it must not be used after TearDown destroys
        // the instance.
        QMDialogFactory::SetInstance(fLog = new AlertLog);
    }
    void TearDown() override { QMDialogFactory::DestroyInstance(); }
    AlertLog* fLog = nullptr;
};

TEST_F(QMNumberRangeFilterTest, TheFinalCheckRefusesNumbersOutsideTheBounds) {
    NumberRangeFilter filter({1, 200});
    EXPECT_TRUE(filter.IsNumeric());
    EXPECT_EQ(filter.GetMaxLength(), -1);
    const struct {
        const char* entry;
        bool accepted;
    } cases[] = {{"200", true}, {"1", true}, {"250", false}, {"", false}, {"0", false},
                 {"99999999999", false}, {"12abc", true}};
    for (const auto& c : cases) EXPECT_EQ(filter.Accept("", 0, 0, c.entry, true), c.accepted) << c.entry;
    // One alert for each refused entry: 250, the empty text, 0 and 99999999999. "12abc" raises
    // none, since reading stops after 12.
    ASSERT_EQ(fLog->alerts.size(), 4u);
    EXPECT_EQ(fLog->alerts[0], "Please enter a value between 1 and 200.");
    EXPECT_EQ(fLog->details[0], "");
    EXPECT_EQ(fLog->kinds[0], kQMInformationIconValue);
    EXPECT_EQ(fLog->sets[0], kQMAlertButtonsOK);
}

TEST_F(QMNumberRangeFilterTest, EditsBeforeTheFinalCheckPass) {
    NumberRangeFilter filter({10, 20});
    EXPECT_TRUE(filter.Accept("1", 1, 1, "9", false));
    // The edit replaces part of the current text; a range past its end is
    // cut to it.
    EXPECT_TRUE(filter.Accept("150", 1, 3, "5", true));
    // The range ends before it starts. Whether nothing is cut (150) or the two characters between
    // are (1), the result lies outside 10 to 20.
    EXPECT_FALSE(filter.Accept("150", 3, 1, "", true));
    // Both ends are cut to the text's length, 1, so "2" is appended and 12 is checked.
    EXPECT_TRUE(filter.Accept("1", 5, 99, "2", true));
    EXPECT_EQ(fLog->alerts.size(), 1u);
}

// Values beyond 32 bits stop at the nearest limit. The lowest is written as -2147483647 - 1
// because 2147483648 does not fit a 32-bit int before the minus is applied.
TEST(QMTextToInt, ReadsLikeAtoiWithoutOverflowing) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"42", 42}, {"  -7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0},
                 {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(QMTextToInt(c.text), c.value) << c.text;
    EXPECT_EQ(QMInputDialogResult(0, "17").GetNumber(), 17);
    EXPECT_EQ(QMInputDialogResult().GetStatus(), QMInputDialogResult::kCancelled);
}

// With no factory installed the dialog counts as cancelled, and the result's text is empty rather
// than the proposed "12".
TEST(QMInputDialogWithoutAFactory, AnswersCancel) {
    Filter any;
    const QMInputDialogResult result = ShowInputDialog("Size:", "Font", "12", "OK", any);
    EXPECT_EQ(result.GetStatus(), QMInputDialogResult::kCancelled);
    EXPECT_EQ(result.GetText(), "");
}

}  // namespace
