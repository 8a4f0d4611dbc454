/*
 * Turns two offsets from hundredths of an inch into measurement texts and back. The offsets given
 * to the constructor stay in the members until accept() has read both entries successfully, so the
 * getters return the old pair after a cancel or a failed entry.
 */
#include "QPPrintAdjust.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMMeasurement.h"
#include "QPConvert.h"

namespace {

constexpr double kLimitInches = 1.0;
// Measurement edits take no longer text.
constexpr int kMaxLength = 15;

// Converts to inches before formatting: an offset of 25 is shown as 0.25 inch.
QLineEdit* OffsetEdit(double hundredths, const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(kMaxLength);
    edit->setText(QPToQString(QMMeasurement(hundredths / 100.0, int32_t(QMMeasurement::Unit::kInches))
                                  .Format(int32_t(QMMeasurement::Unit::kInches))));
    return edit;
}

}  // namespace

QPPrintAdjust::QPPrintAdjust(double horizontal, double vertical, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), fHorizontal(horizontal), fVertical(vertical) {
    setWindowTitle(QStringLiteral("Printing Adjustments"));
    fHorizontalEdit = OffsetEdit(horizontal, "horizontal", this);
    fVerticalEdit = OffsetEdit(vertical, "vertical", this);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Horizontal:"), fHorizontalEdit);
    form->addRow(QStringLiteral("&Vertical:"), fVerticalEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Validity is tested before the range, since the inches of an unreadable entry mean nothing. On
// failure the field gets the focus, the alert explains the problem and the output is left
// untouched.
bool QPPrintAdjust::ReadOffset(QLineEdit* edit, double& hundredths) {
    const QMMeasurement value(QPFromQString(edit->text()), GetDefaultMeasurementUnit());
    std::string problem;
    if (!value.IsValid()) {
        problem = "Please enter a valid measurement.";
    } else if (value.GetInches() < -kLimitInches || value.GetInches() > kLimitInches) {
        // The limits in the unit the writer typed.
        const int32_t unit = value.GetUnit();
        problem = "Please limit your measurement between " +
                  QMMeasurement(-kLimitInches, int32_t(QMMeasurement::Unit::kInches)).Format(unit) + " and " +
                  QMMeasurement(kLimitInches, int32_t(QMMeasurement::Unit::kInches)).Format(unit) + ".";
    }
    if (!problem.empty()) {
        edit->setFocus();
        ShowAlert(problem, "", kQMAlertButtonsOK, WarningDialogType());
        return false;
    }
    // Rounds to a whole hundredth: 0.126 inch gives 12.6 and is kept as 13.
    hundredths = QMMeasurement::RoundToInt(value.GetInches() * 100.0);
    return true;
}

void QPPrintAdjust::accept() {
    double horizontal = 0;
    double vertical = 0;
    // The || stops at the first bad entry, so one press of OK raises one alert at most. Reading
    // into locals keeps a good horizontal value from being stored beside a bad vertical one.
    if (!ReadOffset(fHorizontalEdit, horizontal) || !ReadOffset(fVerticalEdit, vertical)) return;
    fHorizontal = horizontal;
    fVertical = vertical;
    QDialog::accept();
}
