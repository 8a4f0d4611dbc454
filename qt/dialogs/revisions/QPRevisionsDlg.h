#pragma once

// The two Revisions dialogs over Qt, both on a working copy of the
// script's revision settings (QMRevisionsDialog):
//
//   Revisions       revision mode, what is shown, page colours, where the
//                   margin mark stands, the active set and Next; OK writes
//                   everything into the script as one undo step.
//   Revision Sets   the sets themselves: label, mark, page colour, text
//                   colour, the four text styles, full draft or revised
//                   pages only; New and Delete. OK hands its copy back to
//                   the Revisions dialog; Cancel in either drops its edits.

#include <QDialog>

#include <cstdint>
#include <memory>

#include "QMRevisionsDialog.h"
#include "QMSPCommandServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPMeasurementCtrl;
class QListWidget;
class QPushButton;
class QRadioButton;

class QPRevisionsOptionsPage : public QDialog {
public:
    QPRevisionsOptionsPage(QMSPText& text, QWidget* parent = nullptr);

    QMRevisionsDialog& GetModel() const { return *fModel; }
    QCheckBox& RevisionMode() const { return *fRevisionMode; }
    QCheckBox& ShowAllMarks() const { return *fShowAllMarks; }
    QCheckBox& ShowAllText() const { return *fShowAllText; }
    QCheckBox& ShowPageColors() const { return *fShowPageColors; }
    QRadioButton& ShowActive() const { return *fShown[0]; }
    QRadioButton& ShowCollated() const { return *fShown[1]; }
    QRadioButton& ShowAll() const { return *fShown[2]; }
    QPMeasurementCtrl& MarkLocation() const { return *fMarkLocation; }
    QLabel& ActiveSet() const { return *fActiveSet; }
    QPushButton& NextButton() const { return *fNext; }
    QPushButton& SetsButton() const { return *fSets; }

    // A mark location that is no length or lies off the printable width
    // is told and keeps the dialog open; otherwise the settings go into
    // the script.
    void accept() override;

private:
    void Fill();
    void ShownChosen(QMRevisionsShown shown);
    void RefreshActiveSet();
    void RunRevisionSets();

    std::shared_ptr<QMRevisionsDialog> fModel;
    QCheckBox* fRevisionMode = nullptr;
    QCheckBox* fShowAllMarks = nullptr;
    QCheckBox* fShowAllText = nullptr;
    QCheckBox* fShowPageColors = nullptr;
    QRadioButton* fShown[3] = {};
    QPMeasurementCtrl* fMarkLocation = nullptr;
    QLabel* fActiveSet = nullptr;
    QPushButton* fNext = nullptr;
    QPushButton* fSets = nullptr;
};

class QPRevisionsRevisionsPage : public QDialog {
public:
    // Works on a copy of the model; OK copies it back.
    QPRevisionsRevisionsPage(QMRevisionsDialog& model, QWidget* parent = nullptr);

    QListWidget& List() const { return *fList; }
    QLineEdit& Label() const { return *fLabel; }
    QLineEdit& Mark() const { return *fMark; }
    QComboBox& PageColor() const { return *fPageColor; }
    QPushButton& TextColor() const { return *fTextColor; }
    QPushButton& NewButton() const { return *fNew; }
    QPushButton& DeleteButton() const { return *fDelete; }
    QCheckBox& Style(int index) const { return *fStyles[index]; }
    QRadioButton& FullDraft() const { return *fFullDraft; }
    QRadioButton& RevisedPagesOnly() const { return *fRevisedOnly; }

    void accept() override;

private:
    void Refill();
    void SelectionChanged();
    void ToControls();
    void FromControls();
    void LabelEdited();
    void AddSet();
    void DeleteSet();
    void ShowTextColor();
    QMRevisionObject* Selected();

    QMRevisionsDialog& fOwner;
    QMRevisionsDialog fModel;
    int32_t fSelected = -1;
    QMColor fColor;
    QListWidget* fList = nullptr;
    QLineEdit* fLabel = nullptr;
    QLineEdit* fMark = nullptr;
    QComboBox* fPageColor = nullptr;
    QPushButton* fTextColor = nullptr;
    QPushButton* fNew = nullptr;
    QPushButton* fDelete = nullptr;
    QCheckBox* fStyles[4] = {};
    QRadioButton* fFullDraft = nullptr;
    QRadioButton* fRevisedOnly = nullptr;
};

// Runs the Revisions dialog modally over the active window; its OK marks
// the script modified and shows the new settings.
class QPRevisionsDialogFactory : public QMRevisionsDialogFactory {
public:
    void RunRevisionsDialog(QMSPDocument& document) override;
};
