#pragma once

// The common dialogs over Qt. The font chooser is a QFontDialog that starts
// at the descriptor's font (face, points, bold, italic, underline,
// strikeout) and, when the writer confirms, gives back those attributes
// as chosen, each marked valid; the descriptor's other attributes stay.
// The print dialog is Qt's (QPPrintDialog), with the script's options
// for a script document.

#include <QFont>
#include <memory>

#include "QMCommonDialogFactory.h"

class QFontDialog;
class QWidget;

class QPCommonDialogFactory : public QMCommonDialogFactory {
public:
    bool ChooseFont(QMFontDesc& descriptor) override;
    std::unique_ptr<QMPrintDialog> CreatePrintDialog(QMDocument* document) override;
    // QPOpenFileAsDlg, without a parent.
    QMOpenAsChoice AskOpenFileAs() override;

    // The dialog over the descriptor's font, not yet shown.
    static std::unique_ptr<QFontDialog> CreateFontDialog(const QMFontDesc& descriptor, QWidget* parent = nullptr);
    // The Qt font of a descriptor; attributes it does not mark valid keep
    // Qt's defaults.
    static QFont FontOf(const QMFontDesc& descriptor);
    // Writes the chosen font's attributes into the descriptor.
    static void TakeChosenFont(const QFont& font, QMFontDesc& descriptor);
};
