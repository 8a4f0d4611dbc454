#pragma once

// The program's font dialog: face, style and size, the text and highlight
// colours, three effects (strikeout, underline, all uppercase) and a live
// preview. It edits a copy of the caller's character format; attributes
// the format does not mark valid (a mixed selection) start undecided (an
// empty combo box, a grey three-state box) and stay untouched unless the
// writer sets them. OK hands the copy back (Result); Cancel drops it.

#include <QDialog>
#include <QString>

#include "QMFontDesc.h"
#include "QPFontDialogMerge.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QWidget;

class QPFontDialog : public QDialog {
public:
    explicit QPFontDialog(const QMFontDesc& caller, QWidget* parent = nullptr);

    // The working copy: the caller's format merged with the controls.
    const QMFontDesc& Result() const { return fWorking; }
    // What the preview shows (in capitals while "All uppercase" is on).
    QString PreviewText() const;

    QComboBox* FaceBox() const { return fFace; }
    QComboBox* StyleBox() const { return fStyle; }
    QComboBox* SizeBox() const { return fSize; }
    QCheckBox* StrikeoutBox() const { return fStrikeout; }
    QCheckBox* UnderlineBox() const { return fUnderline; }
    QCheckBox* AllUppercaseBox() const { return fAllUppercase; }
    void SetTextColor(const QMColor& color);
    void SetHighlightColor(const QMColor& color);

    void accept() override;

private:
    void BuildControls();
    void ShowCallersFormat();
    QCheckBox* AddEffect(const QString& title, int32_t bit);
    QPushButton* AddColourWell(const QString& objectName);
    void ChooseColour(QMColor& colour);
    // Reads every control into the working copy and repaints the preview.
    void ReadControls();

    const QMFontDesc fCaller;
    QMFontDesc fWorking;
    bool fConfirmed = false;
    // The style last read, used once the dialog is confirmed.
    std::string fStyleText;
    QMColor fTextColor;
    QMColor fHighlightColor;
    QComboBox* fFace = nullptr;
    QComboBox* fStyle = nullptr;
    QComboBox* fSize = nullptr;
    QCheckBox* fStrikeout = nullptr;
    QCheckBox* fUnderline = nullptr;
    QCheckBox* fAllUppercase = nullptr;
    QPushButton* fTextWell = nullptr;
    QPushButton* fHighlightWell = nullptr;
    QWidget* fPreview = nullptr;
};
