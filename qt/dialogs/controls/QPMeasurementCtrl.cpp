/*
 * Edits a length whose only store is the line edit's text: setters format into it, and every read
 * parses it again. Stepping parses, converts to the text's unit, rounds, clamps and writes back.
 * Checking builds a message from the same parse, which CheckValue shows and Check returns with a
 * label.
 */
#include "QPMeasurementCtrl.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMStringResource.h"
#include "QPConvert.h"

namespace {

constexpr int32_t kInvalidMeasurement = 61583;
constexpr int32_t kLimitMeasurement = 61584;

// Value in the unit, from inches.
double InUnit(double inches, int32_t unit) {
    switch (unit) {
        case 1: return inches * 2.54;
        case 2: return inches * 25.4;
        case 3: return inches * 72.0;
        default: return inches;
    }
}

QMMeasurement Inches(double inches) {
    QMMeasurement value;
    value.SetInches(inches);
    return value;
}

}  // namespace

QPMeasurementCtrl::QPMeasurementCtrl(double minimumInches, double maximumInches, Steps steps, QWidget* parent)
    : QAbstractSpinBox(parent), fMinimum(Inches(minimumInches)), fMaximum(Inches(maximumInches)), fSteps(steps) {
    setAccelerated(false);
    setKeyboardTracking(true);
}

void QPMeasurementCtrl::SetValue(const QMMeasurement& value) {
    lineEdit()->setText(QPToQString(value.Format(value.GetUnit())));
}

void QPMeasurementCtrl::SetText(const QString& text) { lineEdit()->setText(text); }

QMMeasurement QPMeasurementCtrl::GetValue() const {
    // The default unit applies to a bare number.
    return QMMeasurement(QPFromQString(lineEdit()->text()), GetDefaultMeasurementUnit());
}

double QPMeasurementCtrl::StepFor(int32_t unit) const {
    switch (unit) {
        case 1: return fSteps.centimetres;
        case 2: return fSteps.millimetres;
        case 3: return fSteps.points;
        default: return fSteps.inches;
    }
}

void QPMeasurementCtrl::stepBy(int steps) {
    const QMMeasurement value = GetValue();
    if (!value.IsValid()) return;
    const int32_t unit = value.GetUnit();
    const double step = StepFor(unit);
    // A zero step would divide by zero in the rounding below.
    if (step <= 0) return;
    // With a step of 0.125, one step up from 1.55 gives 1.675, which is 13.4 steps; that rounds to
    // 13 and lands on 1.625.
    double number = InUnit(value.GetInches(), unit) + steps * step;
    // Half away from zero, so the value lands on a multiple of the step.
    number = std::round(number / step) * step;
    // Clamping comes after rounding, so a bound that is no multiple of the step can still be
    // reached exactly. The minimum must not exceed the maximum.
    number = std::clamp(number, InUnit(fMinimum.GetInches(), unit), InUnit(fMaximum.GetInches(), unit));
    QMMeasurement stepped(number, unit);
    stepped.SetUnit(unit);
    SetValue(stepped);
}

std::string QPMeasurementCtrl::InvalidMeasurementMessage() {
    return QMStringResource::TextOr(kInvalidMeasurement, "Please enter a valid measurement.");
}

std::string QPMeasurementCtrl::GetValueProblem() const {
    const QMMeasurement value = GetValue();
    if (!value.IsValid()) return InvalidMeasurementMessage();
    // A hair of tolerance: 4.000" typed is 4 inches, whatever the rounding.
    constexpr double kTolerance = 1e-9;
    if (value.GetInches() >= fMinimum.GetInches() - kTolerance &&
        value.GetInches() <= fMaximum.GetInches() + kTolerance)
        return {};
    const std::string pattern =
        QMStringResource::TextOr(kLimitMeasurement, "Please limit your measurement between %s and %s.");
    const std::string low = fMinimum.Format(value.GetUnit());
    const std::string high = fMaximum.Format(value.GetUnit());
    std::string message;
    size_t from = 0;
    int used = 0;
    // Filled in by hand, so the resource text is never used as a printf format. The first %s takes
    // the low bound and the second the high one; a text with fewer placeholders is kept as it is,
    // and a third stays literal.
    for (size_t at = pattern.find("%s"); at != std::string::npos; at = pattern.find("%s", from)) {
        message += pattern.substr(from, at - from);
        message += used++ == 0 ? low : high;
        from = at + 2;
        if (used == 2) break;
    }
    message += pattern.substr(from);
    return message;
}

bool QPMeasurementCtrl::CheckValue() {
    const std::string problem = GetValueProblem();
    if (problem.empty()) return true;
    ShowAlert(problem, {}, kQMAlertButtonsOK, WarningDialogType());
    // Focus comes after the alert, and the whole text is selected so that typing replaces it.
    setFocus();
    lineEdit()->selectAll();
    return false;
}

// Halves round away from zero, so 72.5 points gives 73. Neither validity nor range is checked
// here.
int32_t QPMeasurementCtrl::Points() const { return static_cast<int32_t>(std::lround(GetValue().GetPoints())); }

std::string QPMeasurementCtrl::Check(const std::string& label) const {
    const std::string problem = GetValueProblem();
    return problem.empty() ? problem : label + ": " + problem;
}

void QPMeasurementCtrl::SetMaxLength(int characters) { lineEdit()->setMaxLength(characters); }

// Only the inner line edit becomes read-only, not the spin box, whose own read-only state would
// stop the arrows too. Setting text from code still works, so stepBy can write its result.
void QPMeasurementCtrl::SetTypingAllowed(bool allowed) { lineEdit()->setReadOnly(!allowed); }
