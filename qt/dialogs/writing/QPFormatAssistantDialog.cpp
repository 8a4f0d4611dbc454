/*
 * Drives a proofreading engine from a window that stays open beside the script: a button or a
 * change of activation asks the engine to search, fix or ignore, and the texts and buttons are
 * then filled from the engine's state. The engine call therefore has to come before ShowTexts or
 * RefreshControls. The window empties itself when it loses activation or the active document
 * changes.
 */
#include "QPFormatAssistantDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "QMDisplayMgr.h"
#include "QMDocumentNotifications.h"
#include "QMFormatAssistantRun.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QPConvert.h"

namespace {

// The guarded pointer turns null when the window is destroyed, including when closing it deletes
// it, so no one has to clear it by hand.
QPointer<QPFormatAssistantDialog>& OpenWindow() {
    static QPointer<QPFormatAssistantDialog> window;
    return window;
}

// Without a display manager the answer is no, the same as with no active document.
bool HasActiveDocument() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    return displays && displays->GetActiveDocument();
}

// Picks the first visible main window Qt lists, else whatever window is active, which may be null.
QWidget* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible()) return widget;
    return QApplication::activeWindow();
}

}  // namespace

QPFormatAssistantDialog* QPFormatAssistantDialog::Open(QWidget* frame) {
    // The old window goes before the new one is built; deleting null does nothing.
    delete OpenWindow().data();
    auto* window = new QPFormatAssistantDialog(frame ? frame : MainWindow());
    OpenWindow() = window;
    window->show();
    window->raise();
    window->activateWindow();
    // The search comes after the window is shown, because it passes the window's frame on the
    // screen, and Qt knows the real frame only for a shown window.
    window->Next();
    return window;
}

QPFormatAssistantDialog* QPFormatAssistantDialog::Current() { return OpenWindow().data(); }

QPFormatAssistantDialog::QPFormatAssistantDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Rule violation:"), this));
    fViolation = new QLineEdit(this);
    fViolation->setReadOnly(true);
    fViolation->setMinimumWidth(360);
    left->addWidget(fViolation);
    left->addWidget(new QLabel(QStringLiteral("Correction:"), this));
    // The explanation takes a few lines.
    fCorrection = new QPlainTextEdit(this);
    fCorrection->setReadOnly(true);
    // Room for three lines plus 12 pixels: with a line spacing of 16 that gives 3 * 16 + 12 = 60.
    fCorrection->setFixedHeight(fCorrection->fontMetrics().lineSpacing() * 3 + 12);
    left->addWidget(fCorrection);
    for (int32_t i = 0; i < kQMProofCheckCount; ++i) {
        fRules[i] = new QCheckBox(QString::fromLatin1(kRuleTexts[i]), this);
        // Set before the signal is connected, so showing the engine's own setting does not send it
        // back as a change.
        fRules[i]->setChecked(fEngine.IsCheckOn(static_cast<QMProofCheck>(i)));
        connect(fRules[i], &QCheckBox::toggled, this, [this, i](bool on) {
            // The engine takes a rule's change at once.
            fEngine.SetCheckOn(static_cast<QMProofCheck>(i), on);
            // Only the buttons follow the changed rule; the texts stay until the next search or
            // reset.
            RefreshControls();
        });
        left->addWidget(fRules[i]);
    }
    left->addStretch();
    layout->addLayout(left);

    auto* buttons = new QVBoxLayout;
    fFix = new QPushButton(QStringLiteral("&Fix"), this);
    fNext = new QPushButton(QStringLiteral("&Next"), this);
    fIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    fClose = new QPushButton(QStringLiteral("&Close"), this);
    fOptions = new QPushButton(QStringLiteral("&Options..."), this);
    fFix->setDefault(true);
    for (QPushButton* button : {fFix, fNext, fIgnore, fClose, fOptions}) buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(fFix, &QPushButton::clicked, this, [this] { FixClicked(); });
    connect(fNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(fIgnore, &QPushButton::clicked, this, [this] { IgnoreClicked(); });
    connect(fClose, &QPushButton::clicked, this, [this] { CloseClicked(); });
    connect(fOptions, &QPushButton::clicked, this, [this] { OptionsClicked(); });

    // The center may not exist; the window then works without hearing of document changes.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->AddObserver(this, std::string(QMDocumentNotifications::kActiveDocumentChanged));
    // Has to come after the controls are made, since it writes to them.
    ResetWindow();
}

QPFormatAssistantDialog::~QPFormatAssistantDialog() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, "");
}

// Takes the violation from the caller but the explanation from the engine, so the two match only
// right after the engine call that returned the violation.
void QPFormatAssistantDialog::ShowTexts(const std::string& violation) {
    fViolation->setText(QPToQString(violation));
    // Shows the start of a text too long for the field, rather than its end.
    fViolation->setCursorPosition(0);
    fCorrection->setPlainText(QPToQString(fEngine.GetExplanation()));
    RefreshControls();
}

// Two separate questions to the engine: a problem it cannot fix can still be ignored.
void QPFormatAssistantDialog::RefreshControls() {
    fIgnore->setEnabled(fEngine.HasProblem());
    fFix->setEnabled(fEngine.CanFix());
}

QMRect QPFormatAssistantDialog::ScreenRect() const {
    const QRect frame = frameGeometry();
    return QMRect(frame.x(), frame.y(), frame.width(), frame.height());
}

void QPFormatAssistantDialog::Next() {
    const std::string found = fEngine.FindNextProblem(QMDirection::kForward, ScreenRect());
    fNext->setEnabled(HasActiveDocument());
    ShowTexts(found);
}

// A problem the writer had scrolled away from is shown first, not fixed.
void QPFormatAssistantDialog::FixClicked() {
    // When Fix answers false the search does not move on, and the texts and buttons stay as they
    // are.
    if (fEngine.Fix(ScreenRect())) Next();
}

void QPFormatAssistantDialog::IgnoreClicked() {
    // The ignoring applies to the present spot, so it must come before Next moves on.
    fEngine.IgnoreHere();
    Next();
}

void QPFormatAssistantDialog::CloseClicked() {
    // Done first, because closing marks this window, and the engine inside it, for deletion.
    fEngine.GoToStop();
    close();
}

void QPFormatAssistantDialog::OptionsClicked() { RunFormatAssistantOptions(); }

void QPFormatAssistantDialog::ResetWindow() {
    // The engine is reset along with the texts, so the two never disagree; the rules' boxes are
    // left alone.
    fEngine.Reset();
    fViolation->clear();
    fCorrection->clear();
    fNext->setEnabled(HasActiveDocument());
    fFix->setEnabled(false);
    fIgnore->setEnabled(false);
}

void QPFormatAssistantDialog::Notify(const QMNotification& notification) {
    if (notification.GetName() == QMDocumentNotifications::kActiveDocumentChanged) ResetWindow();
}

// Activation changes arrive both on gaining and on losing it, and isActiveWindow tells which.
// Clicking into the script resets the window; clicking back checks at the caret and fills the
// texts again.
void QPFormatAssistantDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        ResetWindow();
        return;
    }
    // The problem at the caret again: the writer may have mended it.
    const std::string here = fEngine.CheckHere();
    fNext->setEnabled(HasActiveDocument());
    // The returned text counts as a violation only while the engine has a problem; otherwise the
    // field is emptied.
    ShowTexts(fEngine.HasProblem() ? here : std::string());
}
