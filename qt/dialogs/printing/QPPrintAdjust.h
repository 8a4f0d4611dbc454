#pragma once

// The Printing Adjustments dialog: the horizontal and vertical offsets of
// printed cards, each typed as a measurement (inches unless a unit is
// given) between -1 and 1 inch and kept in whole hundredths of an inch.
// A value that is not a measurement or lies outside the limits is
// explained and the dialog stays open; Cancel keeps both offsets.

#include <QDialog>

class QLineEdit;

class QPPrintAdjust : public QDialog {
public:
    // The offsets in hundredths of an inch.
    QPPrintAdjust(double horizontal, double vertical, QWidget* parent = nullptr);

    double GetHorizontal() const { return fHorizontal; }
    double GetVertical() const { return fVertical; }

    void accept() override;

private:
    // The entry in hundredths of an inch, or false after telling the writer.
    static bool ReadOffset(QLineEdit* edit, double& hundredths);

    QLineEdit* fHorizontalEdit;
    QLineEdit* fVerticalEdit;
    double fHorizontal;
    double fVertical;
};
