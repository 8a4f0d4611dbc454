#pragma once

// The script's own choices in the print dialog, on a tab of their own:
// the title page, odd or even pages, pages by their revisions (of a chosen
// revision set), a character's sides with the name as a heading, and
// revised text in its colour. Printing backwards is the print dialog's
// own page order.

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMPrintOptions;

class QPScriptPrintOptions : public QWidget {
public:
    // The labels of the script's revision sets, in order.
    explicit QPScriptPrintOptions(const std::vector<std::string>& revisionLabels, QWidget* parent = nullptr);

    // Shows the options.
    void Show(const QMPrintOptions& options);
    // Writes the choices into the options.
    void Take(QMPrintOptions& options) const;

private:
    QCheckBox* fTitlePage;
    QComboBox* fWhichPages;
    QComboBox* fRevisions;
    QComboBox* fRevisionSet;
    QLineEdit* fSides;
    QCheckBox* fSidesHeading;
    QCheckBox* fColoredRevisions;
};
