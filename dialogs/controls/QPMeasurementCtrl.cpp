/*
 * Edits a length whose only stored form is the text in the line edit. Reading parses that text
 * afresh, and setting or stepping writes formatted text back, so the two cannot drift apart. The
 * range and the step arithmetic are in inches, while the text keeps its own unit.
 */
#include "QPMeasurementCtrl.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "QPConvert.h"

namespace {

using Unit = QMMeasurement::Unit;

// The step is given in inches whatever the unit: 0.1 cm is about 0.0394 inch.
double StepInches(int32_t unit) {
    switch (static_cast<Unit>(unit)) {
        case Unit::kCentimetres: return 0.1 / 2.54;
        case Unit::kMillimetres: return 1.0 / 25.4;
        case Unit::kPoints: return 1.0 / 72.0;
        default: return 0.125;
    }
}

std::string Inches(double inches) { return QMMeasurement(inches, 0).Format(0); }

}  // namespace

QPMeasurementCtrl::QPMeasurementCtrl(double minimumInches, double maximumInches, QWidget* parent)
    : QAbstractSpinBox(parent), fMinimum(minimumInches), fMaximum(maximumInches) {
    lineEdit()->setMaxLength(15);
    SetInches(minimumInches);
}

QMMeasurement QPMeasurementCtrl::Value() const {
    return QMMeasurement(QPFromQString(text()), GetDefaultMeasurementUnit());
}

void QPMeasurementCtrl::SetValue(const QMMeasurement& value) {
    lineEdit()->setText(QPToQString(value.Format(value.GetUnit())));
}

void QPMeasurementCtrl::SetInches(double inches) { SetValue(QMMeasurement(inches, 0)); }

int32_t QPMeasurementCtrl::Points() const {
    const double points = Value().GetPoints();
    // Rounds the magnitude and restores the sign: -2.5 gives -3, where a plain floor(x + 0.5)
    // would give -2.
    return static_cast<int32_t>(points < 0 ? -std::floor(-points + 0.5) : std::floor(points + 0.5));
}

std::string QPMeasurementCtrl::Check(const std::string& label) const {
    const QMMeasurement value = Value();
    if (!value.IsValid()) return label + " is not a length: type a number and a unit (in, cm, mm or pt).";
    const double inches = value.GetInches();
    // The small slack keeps a limit typed in another unit from being refused over a conversion's
    // rounding error.
    if (inches < fMinimum - 1e-9 || inches > fMaximum + 1e-9)
        return label + " must lie between " + Inches(fMinimum) + " and " + Inches(fMaximum) + ".";
    return {};
}

void QPMeasurementCtrl::SetTypingAllowed(bool allowed) { lineEdit()->setReadOnly(!allowed); }

void QPMeasurementCtrl::stepBy(int steps) {
    QMMeasurement value = Value();
    // Unreadable text steps from the minimum.
    if (!value.IsValid()) value = QMMeasurement(fMinimum, 0);
    const int32_t unit = value.GetUnit();
    const double step = StepInches(unit);
    // Onto the unit's grid first, so that steps land on whole steps.
    const double onGrid = std::round(value.GetInches() / step) * step;
    // With 1/8 inch steps, 1.3 snaps to 1.25 and one step up gives 1.375. Clamping comes last, so
    // a limit off the grid can still be reached.
    QMMeasurement next(std::clamp(onGrid + steps * step, fMinimum, fMaximum), 0);
    next.SetUnit(unit);
    SetValue(next);
}

QAbstractSpinBox::StepEnabled QPMeasurementCtrl::stepEnabled() const {
    const QMMeasurement value = Value();
    // Both arrows stay on, so that a step can replace unreadable text.
    if (!value.IsValid()) return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (value.GetInches() > fMinimum + 1e-9) enabled |= StepDownEnabled;
    if (value.GetInches() < fMaximum - 1e-9) enabled |= StepUpEnabled;
    return enabled;
}
