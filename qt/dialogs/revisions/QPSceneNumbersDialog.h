#pragma once

// Scene Numbers over Qt: two tabs. Numbers: add numbers to the paragraphs
// of an element (scene headings by default) from a starting number, from
// the current scene on, keeping the numbers scenes have; or remove them.
// Everything below the two boxes stays greyed until one is ticked, and
// ticking one clears the other. Options: numbers shown on the left and on
// the right, where (within the printer's printable width), and their font.
//
// OK stores the options (the pages show them anew when they changed) and
// answers what the Numbers tab asks; neither box ticked asks nothing.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "QMFontSpec.h"
#include "QMSPCommandServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QMSPDocument;
class QPMeasurementCtrl;
class QPMutuallyExclusiveCheckListBox;

// The numbers' display settings as the Options tab edits them.
struct QMSceneNumberOptions {
    bool left = false;
    bool right = false;
    int32_t leftLocation = 0;  // points
    int32_t rightLocation = 0;
    QMFontSpec font{"Courier Quillmate", 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0};
    friend bool operator==(const QMSceneNumberOptions&, const QMSceneNumberOptions&) = default;
};

// The Options tab of Scene Numbers and the Scene Numbers page of Tools >
// Options: the numbers on the left and on the right, where (within the
// printer's printable width), and their font, on a working copy.
class QPNumbersOptionsPage : public QWidget {
public:
    explicit QPNumbersOptionsPage(QMSPDocument& document, QWidget* parent = nullptr);

    static QMSceneNumberOptions Of(QMSPDocument& document);
    // The script shows its numbers so, at once.
    static void Put(QMSPDocument& document, const QMSceneNumberOptions& options);

    // Empty when both locations can be taken, else why not.
    std::string Check() const;
    // The options as loaded, and as the page shows them.
    const QMSceneNumberOptions& Loaded() const { return fLoaded; }
    QMSceneNumberOptions Shown() const;

    QCheckBox& LeftBox() const { return *fLeft; }
    QCheckBox& RightBox() const { return *fRight; }
    QPMeasurementCtrl& LeftField() const { return *fLeftLocation; }
    QPMeasurementCtrl& RightField() const { return *fRightLocation; }

private:
    void ShowFont();

    QMSceneNumberOptions fLoaded;
    QMFontSpec fFont = QMSceneNumberOptions{}.font;
    QCheckBox* fLeft = nullptr;
    QCheckBox* fRight = nullptr;
    QPMeasurementCtrl* fLeftLocation = nullptr;
    QPMeasurementCtrl* fRightLocation = nullptr;
    QLabel* fFontInfo = nullptr;
};

class QPSceneNumbersDialog : public QDialog {
public:
    QPSceneNumbersDialog(QMSPDocument& document, QWidget* parent = nullptr);

    QCheckBox& AddBox() const { return *fAdd; }
    QCheckBox& RemoveBox() const { return *fRemove; }
    QPMutuallyExclusiveCheckListBox& ElementList() const { return *fElement; }
    QSpinBox& StartField() const { return *fStart; }
    QCheckBox& FromCurrentBox() const { return *fFromCurrent; }
    QCheckBox& KeepBox() const { return *fKeep; }
    QCheckBox& LeftBox() const { return fOptions->LeftBox(); }
    QCheckBox& RightBox() const { return fOptions->RightBox(); }
    QPMeasurementCtrl& LeftField() const { return fOptions->LeftField(); }
    QPMeasurementCtrl& RightField() const { return fOptions->RightField(); }
    QTabWidget& Tabs() const { return *fTabs; }

    void accept() override;
    // What the Numbers tab asks, once the dialog ended with OK.
    std::optional<QMSceneNumbersChoice> Choice() const;

private:
    QWidget* BuildNumbers();
    void UpdateNumbersState();
    void StoreOptions();

    QMSPDocument& fDocument;
    QPNumbersOptionsPage* fOptions = nullptr;
    QTabWidget* fTabs = nullptr;
    QCheckBox* fAdd = nullptr;
    QCheckBox* fRemove = nullptr;
    QLabel* fElementLabel = nullptr;
    QPMutuallyExclusiveCheckListBox* fElement = nullptr;
    std::vector<std::string> fElementNames;  // by the list's rows
    QLabel* fStartLabel = nullptr;
    QSpinBox* fStart = nullptr;
    QCheckBox* fFromCurrent = nullptr;
    QCheckBox* fKeep = nullptr;
};

class QPSceneNumbersDialogFactory : public QMSceneNumbersDialogFactory {
public:
    std::optional<QMSceneNumbersChoice> RunSceneNumbersDialog(QMSPDocument& document) override;
};
