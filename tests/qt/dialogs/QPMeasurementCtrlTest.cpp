// The measurement field: its arrows step in the unit the text names and
// stay in range; a text that is no length, or a length out of range, is
// refused with the writer's message.

#include "QPMeasurementCtrl.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The margins' field: up to 4 inches, steps of 1/8", 0.1 cm, 1 mm, 1 pt.
QPMeasurementCtrl MarginField() { return QPMeasurementCtrl(0.0, 4.0, {0.125, 0.1, 1.0, 1.0}); }

TEST(QPMeasurementCtrlTest, TheArrowsStepInTheTypedUnitAndStayInRange) {
    struct Case {
        const char* typed;
        Qt::Key arrow;
        const char* shown;
    };
    const Case cases[] = {
        {"3.95", Qt::Key_Up, "4.000\""},     // clamped to the maximum
        {"4\"", Qt::Key_Up, "4.000\""},      // and no further
        {"2.54 cm", Qt::Key_Up, "2.6 cm"},
        {"25 mm", Qt::Key_Up, "26 mm"},
        {"72 pt", Qt::Key_Up, "73 pt"},
        {"1.3", Qt::Key_Down, "1.125\""},    // onto a multiple of the step
        {"0.05 in", Qt::Key_Down, "0.000\""},
        {"12 ft", Qt::Key_Up, "12 ft"},      // no length: left alone
    };
    for (const Case& c : cases) {
        QPMeasurementCtrl field = MarginField();
        field.SetText(c.typed);
        QTest::keyClick(&field, c.arrow);
        EXPECT_EQ(field.text().toStdString(), c.shown) << c.typed;
    }
}

TEST(QPMeasurementCtrlTest, AValueIsShownAndReadInItsOwnUnit) {
    QPMeasurementCtrl field = MarginField();
    QMMeasurement value(2.5, 1);
    value.SetUnit(1);
    field.SetValue(value);
    EXPECT_EQ(field.text().toStdString(), "2.5 cm");
    EXPECT_NEAR(field.GetValue().GetInches(), 2.5 / 2.54, 1e-9);
    EXPECT_EQ(field.GetValue().GetUnit(), 1);
}

TEST(QPMeasurementCtrlTest, ABadTextOrAnOutOfRangeValueIsRefusedWithItsMessage) {
    struct Case {
        const char* typed;
        const char* problem;
    };
    const Case cases[] = {
        {"2", ""},
        {"4.000\"", ""},
        {"3 feet", "Please enter a valid measurement."},
        {"", "Please enter a valid measurement."},
        {"wide", "Please enter a valid measurement."},
        {"5", "Please limit your measurement between 0.000\" and 4.000\"."},
        {"11 cm", "Please limit your measurement between 0.0 cm and 10.2 cm."},
        {"-1 mm", "Please limit your measurement between 0 mm and 102 mm."},
    };
    for (const Case& c : cases) {
        QPMeasurementCtrl field = MarginField();
        field.SetText(c.typed);
        EXPECT_EQ(field.GetValueProblem(), c.problem) << c.typed;
        EXPECT_EQ(field.CheckValue(), std::string(c.problem).empty()) << c.typed;
    }
}

}  // namespace
