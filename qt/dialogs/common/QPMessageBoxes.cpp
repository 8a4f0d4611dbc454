/*
 * Runs the program's modal boxes and translates the button pressed into the platform-neutral
 * answers. Standard sets and three-button questions use the local Box class, while two custom
 * buttons use QPTwoButtonDialog. The helpers at the top map icon values and button sets to Qt's
 * and find the window that owns the box. AnswerForOK is shared by the first two kinds, so a
 * confirming button gives the same answer in both.
 */
#include "QPMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "QMAlert.h"
#include "QMAppTexts.h"
#include "QMDialogType.h"
#include "QPConvert.h"
#include "QPTwoButtonDialog.h"

namespace {

QString ProductName() { return QPToQString(QMAppTexts::kProductName); }

// The caller chooses the icon for a value that is not one of the four.
QMessageBox::Icon IconFor(int iconValue, QMessageBox::Icon otherwise) {
    switch (iconValue) {
        case kQMStopIconValue: return QMessageBox::Critical;
        case kQMQuestionIconValue: return QMessageBox::Question;
        case kQMWarningIconValue: return QMessageBox::Warning;
        case kQMInformationIconValue: return QMessageBox::Information;
        default: return otherwise;
    }
}

QMessageBox::StandardButtons ButtonsOfSet(int buttons) {
    switch (buttons) {
        case kQMAlertButtonsOKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case kQMAlertButtonsYesNo: return QMessageBox::Yes | QMessageBox::No;
        case kQMAlertButtonsYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        // An unknown set still gets an OK button, so the box can be ended.
        default: return QMessageBox::Ok;
    }
}

// A Yes/No question has no OK answer, so confirming it has to count as Yes.
int AnswerForOK(int buttons) { return buttons == kQMAlertButtonsYesNo ? kQMAlertYes : kQMAlertOK; }

// The active modal dialog or the active window, so that the box stays in
// front of what the writer is looking at; none before a window exists.
QWidget* Owner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// A message box whose result is the button that ended it.
class Box : public QMessageBox {
public:
    // Starts with no buttons; each caller adds its own before Run.
    Box(QMessageBox::Icon icon, const QString& caption, const QString& text)
        : QMessageBox(icon, caption, text, QMessageBox::NoButton, Owner()) {}

    // The returned button belongs to the box, so it has to be compared or translated while the box
    // still exists.
    QAbstractButton* Run() {
        exec();
        return clickedButton();
    }
};

}  // namespace

int QPRunButtonSetBox(const std::string& text, int buttons, int iconValue) {
    Box box(IconFor(iconValue, QMessageBox::NoIcon), ProductName(), QPToQString(text));
    box.setStandardButtons(ButtonsOfSet(buttons));
    const QAbstractButton* pressed = box.Run();
    // The cast is needed because standardButton takes a pointer to a non-const button; the button
    // is not changed.
    switch (box.standardButton(const_cast<QAbstractButton*>(pressed))) {
        case QMessageBox::Ok: return AnswerForOK(buttons);
        case QMessageBox::Cancel: return kQMAlertCancel;
        case QMessageBox::Yes: return kQMAlertYes;
        case QMessageBox::No: return kQMAlertNo;
        default: return kQMAlertOK;
    }
}

int QPRunTwoButtonBox(const std::string& text, int buttons, int iconValue, const std::string& firstButton,
                      const std::string& secondButton) {
    // Converts the text from the program's code page and goes on to the QString overload, so both
    // give the same answers.
    return QPRunTwoButtonBox(QPToQString(text), buttons, iconValue, firstButton, secondButton);
}

int QPRunTwoButtonBox(const QString& text, int buttons, int iconValue, const std::string& firstButton,
                      const std::string& secondButton) {
    QPTwoButtonDialog dialog(text, iconValue, QPToQString(firstButton), QPToQString(secondButton), Owner());
    // The second button answers Cancel in every set. With the Yes/No set and the texts "Replace"
    // and "Keep", Replace gives kQMAlertYes, but Keep gives kQMAlertCancel and not kQMAlertNo.
    return dialog.RunFirstButton() ? AnswerForOK(buttons) : kQMAlertCancel;
}

int QPRunThreeButtonBox(const std::string& caption, const std::string& message, const std::string& firstButton,
                        const std::string& secondButton, const std::string& thirdButton) {
    Box box(QMessageBox::NoIcon, caption.empty() ? ProductName() : QPToQString(caption), QPToQString(message));
    // Roles that keep the buttons in this order, left to right, on every
    // platform style.
    QPushButton* first = box.addButton(QPToQString(firstButton), QMessageBox::ActionRole);
    QPushButton* second = box.addButton(QPToQString(secondButton), QMessageBox::ActionRole);
    QPushButton* third = box.addButton(QPToQString(thirdButton), QMessageBox::ActionRole);
    // Enter presses the first button unless the focus has moved to another.
    box.setDefaultButton(first);
    // Needs to be set by hand: three buttons of the same role give Qt no way to pick one for
    // Escape, and the box would then ignore Escape and its close button.
    box.setEscapeButton(second);
    const QAbstractButton* pressed = box.Run();
    if (pressed == first) return 1;
    if (pressed == third) return 3;
    // Reached by the second button, which also stands for Escape and closing, and by a box that
    // ended with no button recorded.
    return kQMThreeButtonEscape;
}
