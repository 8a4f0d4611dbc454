#pragma once

// The script's own choices in the print dialog, on a tab of their own:
// the title page, odd or even pages, pages by their revisions (of a chosen
// revision set), a character's sides (chosen from the script's characters)
// with the name as a heading, coloured text and revised text in their
// colours, and whether the script is scanned for formatting errors before
// it prints (the Format Assistant, a setting of its own); and the
// pages, as all of them, a list of pages or a list of scenes. Printing
// backwards is the print dialog's own page order. The tab also carries the
// Print to PDF button; the dialog decides what it does.

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMPrintOptions;
class QPushButton;
class QRadioButton;

// What the tab lists of the script it prints.
struct QPScriptPrintLists {
    // The revision sets that still count (from the last full revision on),
    // in order, and the index of the active one among them (-1: none).
    std::vector<std::string> revisionLabels;
    int activeRevision = -1;
    // The script's characters, in the script's cast order.
    std::vector<std::string> characterNames;
};

// Which pages the writer chose to print: all, a page list or a scene list.
enum class QPPrintRange { kAll = 0, kPages = 1, kScenes = 2 };

class QPScriptPrintOptions : public QWidget {
public:
    explicit QPScriptPrintOptions(const QPScriptPrintLists& lists, QWidget* parent = nullptr);

    // Shows the options; the revision list shows the active set and the
    // character list the stored character when the script has one.
    void Show(const QMPrintOptions& options);
    // Writes the choices into the options.
    void Take(QMPrintOptions& options) const;
    // Whether the script is scanned for formatting errors before it
    // prints; shown from the stored setting.
    bool GetScanForErrors() const;

    QPPrintRange GetRange() const;
    std::string GetPageList() const;
    std::string GetSceneList() const;
    // Puts the writer back in the page list to mend it.
    void FocusPageList();
    QPushButton* GetPrintToPDFButton() const { return fPrintToPDF; }

protected:
    // Going into one list empties the other: one list decides the pages.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* fAll;
    QRadioButton* fPages;
    QRadioButton* fScenes;
    QLineEdit* fPageList;
    QLineEdit* fSceneList;
    QCheckBox* fTitlePage;
    QComboBox* fWhichPages;
    QComboBox* fRevisions;
    QComboBox* fRevisionSet;
    QComboBox* fSides;
    QCheckBox* fSidesHeading;
    QCheckBox* fColoredText;
    QCheckBox* fColoredRevisions;
    QCheckBox* fScan;
    QPushButton* fPrintToPDF;
};
