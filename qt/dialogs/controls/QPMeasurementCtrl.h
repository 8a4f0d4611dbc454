#pragma once

// A length field with its own up and down arrows. The writer types a
// number and, optionally, a unit ("1.5", "3.8 cm", "25mm", "72 pt"); the
// arrows step the value in the unit the text names (the writer's unit when
// it names none) by that unit's step, land it on a multiple of the step,
// keep it within the field's range and write it back in the same unit:
//
//   1.500"    2.6 cm    26 mm    73 pt
//
// A text that is no valid length is left alone by the arrows; the owning
// dialog refuses it when it takes the value (CheckValue).

#include <QAbstractSpinBox>

#include <string>

#include "QMMeasurement.h"

class QPMeasurementCtrl : public QAbstractSpinBox {
public:
    struct Steps {
        double inches = 0.125;
        double centimetres = 0.1;
        double millimetres = 1.0;
        double points = 1.0;
    };

    // The range in inches.
    QPMeasurementCtrl(double minimumInches, double maximumInches, Steps steps, QWidget* parent = nullptr);

    QMMeasurement GetMinimum() const { return fMinimum; }
    QMMeasurement GetMaximum() const { return fMaximum; }
    void SetMinimum(const QMMeasurement& minimum) { fMinimum = minimum; }
    void SetMaximum(const QMMeasurement& maximum) { fMaximum = maximum; }

    // Shows the value in its own unit.
    void SetValue(const QMMeasurement& value);
    // The field's text as typed.
    void SetText(const QString& text);
    // The text read back, the unit taken from the text.
    QMMeasurement GetValue() const;

    // Empty when the text is a length within the range; otherwise the
    // message the writer is shown: "Please enter a valid measurement." or
    // "Please limit your measurement between 0.000" and 4.000"." (the
    // bounds in the unit the writer typed).
    std::string GetValueProblem() const;
    // The same check; a problem is shown in a warning box and the focus
    // goes to the field. False when there was one.
    bool CheckValue();

    // A value set in inches, shown in inches.
    void SetInches(double inches) { SetValue(QMMeasurement(inches, 0)); }
    // The value in whole points, rounded.
    int32_t Points() const;
    // "Please enter a valid measurement.", as the program's texts give it:
    // what a dialog says of a length it cannot read.
    static std::string InvalidMeasurementMessage();
    // GetValueProblem led by the field's label ("The top margin: ..."), for
    // a dialog that checks several fields at once; empty when none.
    std::string Check(const std::string& label) const;
    // The most characters the writer can type.
    void SetMaxLength(int characters);
    // Off: the value changes only with the arrows.
    void SetTypingAllowed(bool allowed);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    double StepFor(int32_t unit) const;

    QMMeasurement fMinimum;
    QMMeasurement fMaximum;
    Steps fSteps;
};
