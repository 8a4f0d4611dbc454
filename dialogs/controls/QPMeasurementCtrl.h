#pragma once

// A length field with spin steps: it shows a measurement in the unit it
// was last typed or set in, steps by the unit's step (1/8 inch, 0.1 cm,
// 1 mm, 1 pt) with the arrow keys or buttons, and holds it inside a range
// given in inches. Read with Value(); Check() says what is wrong with the
// text, for the dialog to show before it ends with OK.

#include <QAbstractSpinBox>

#include <string>

#include "QMMeasurement.h"

class QPMeasurementCtrl : public QAbstractSpinBox {
public:
    QPMeasurementCtrl(double minimumInches, double maximumInches, QWidget* parent = nullptr);

    // The text as a measurement (invalid when it is none).
    QMMeasurement Value() const;
    void SetValue(const QMMeasurement& value);
    void SetInches(double inches);
    // The value in whole points, halves away from zero.
    int32_t Points() const;
    // Empty when the text is a measurement inside the range; otherwise
    // what the writer is told (the field's label names it).
    std::string Check(const std::string& label) const;

    // Without typing, the spin steps are the only way to change the value.
    void SetTypingAllowed(bool allowed);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    double fMinimum;
    double fMaximum;
};
