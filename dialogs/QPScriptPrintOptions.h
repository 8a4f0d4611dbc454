#pragma once

// The script's own choices in the print dialog, on a tab of their own:
// the title page, odd or even pages, pages by their revisions (of a chosen
// revision set), a character's sides with the name as a heading, and
// revised text in its colour; and the pages, as all of them, a list of
// pages or a list of scenes. Printing backwards is the print dialog's own
// page order.

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMPrintOptions;
class QRadioButton;

// Which pages the writer chose to print: all, a page list or a scene list.
enum class QPPrintRange { kAll = 0, kPages = 1, kScenes = 2 };

class QPScriptPrintOptions : public QWidget {
public:
    // The labels of the script's revision sets, in order.
    explicit QPScriptPrintOptions(const std::vector<std::string>& revisionLabels, QWidget* parent = nullptr);

    // Shows the options.
    void Show(const QMPrintOptions& options);
    // Writes the choices into the options.
    void Take(QMPrintOptions& options) const;

    QPPrintRange GetRange() const;
    std::string GetPageList() const;
    std::string GetSceneList() const;
    // Puts the writer back in the page list to mend it.
    void FocusPageList();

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
    QLineEdit* fSides;
    QCheckBox* fSidesHeading;
    QCheckBox* fColoredRevisions;
};
