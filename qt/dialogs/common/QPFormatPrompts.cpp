/*
 * Shows the notes about the legacy document format and remembers whether the writer ticked the
 * don't-show box. The two factories compare the requested description with the legacy one and
 * return a prompt that shows a dialog, or leave the choice to their base class. A prompt's Run
 * builds the dialog, waits for it and copies the tick into its own field. DontShowAgain reads that
 * field, so it answers false until Run has finished.
 */
#include "QPFormatPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "QMImportPromptTexts.h"
#include "QPConvert.h"

QPFormatPromptDialog::QPFormatPromptDialog(const QString& message, const QString& hint)
    : QDialog(QApplication::activeWindow()), fDontShow(new QCheckBox(QString::fromUtf8(QPFormatPromptTexts::kDontShow))) {
    setWindowTitle(QString::fromUtf8(QPFormatPromptTexts::kCaption));
    setObjectName(QStringLiteral("FormatPrompt"));
    auto* icon = new QLabel;
    // The style supplies both the size and the picture, so the icon matches the platform's own
    // message boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    auto* texts = new QVBoxLayout;
    auto* messageLabel = new QLabel(message);
    messageLabel->setObjectName(QStringLiteral("message"));
    messageLabel->setWordWrap(true);
    texts->addWidget(messageLabel);
    // An empty hint adds no label, so the note for saving has no blank row under its message.
    if (!hint.isEmpty()) {
        auto* hintLabel = new QLabel(hint);
        hintLabel->setObjectName(QStringLiteral("hint"));
        hintLabel->setWordWrap(true);
        texts->addWidget(hintLabel);
    }
    texts->addWidget(fDontShow);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    // The stretch of 1 gives the spare width to the texts, while the icon keeps its own width at
    // the top left.
    row->addLayout(texts, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    // The icon, the labels and the check box were created without a parent. Adding the row to the
    // dialog's layout makes them children of the dialog, which then deletes them.
    layout->addLayout(row);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

bool QPFormatPromptDialog::IsDontShowTicked() const { return fDontShow->isChecked(); }

void QPImportQmrFormatPrompt::Run() {
    const std::string message = ImportPromptFirstText(GetDocumentName());
    QPFormatPromptDialog dialog(QPToQString(message), QPToQString(std::string(QMImportPromptTexts::kCompatibility)));
    dialog.exec();
    // The result of exec is not looked at, so the tick counts whether OK or Escape closed the
    // note. It has to be copied here because the check box goes away with the dialog.
    fDontShow = dialog.IsDontShowTicked();
}

void QPSaveAsQMRFormatPrompt::Run() {
    // The empty second argument is the hint, so this note consists of the message alone.
    QPFormatPromptDialog dialog(QString::fromUtf8(QPFormatPromptTexts::kSaveAsLegacy), {});
    dialog.exec();
    fDontShow = dialog.IsDontShowTicked();
}

std::unique_ptr<QMImportQmrFormatPrompt> QPImportFormatPromptFactory::CreatePrompt(const std::string& description) {
    // The match is on the exact description text; any other description goes to the base factory.
    if (description == QMFormatPrompts::LegacyDocumentDescription()) return std::make_unique<QPImportQmrFormatPrompt>();
    return QMImportFormatPromptFactory::CreatePrompt(description);
}

std::unique_ptr<QMSaveAsFormatPrompt> QPSaveAsFormatPromptFactory::CreatePrompt(const std::string& description) {
    if (description == QMFormatPrompts::LegacyDocumentDescription()) return std::make_unique<QPSaveAsQMRFormatPrompt>();
    return QMSaveAsFormatPromptFactory::CreatePrompt(description);
}
