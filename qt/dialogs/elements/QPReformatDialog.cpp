/*
 * Builds a button per element plus Delete, Previous, Next and Close, and turns clicks and typed
 * keys into steps of the paragraph walk inherited from QMReformatDialog. A key typed on a button
 * goes from eventFilter through FilterCodeOf to FilterKey, which flashes the matching button and
 * ends in RunSafely or ApplyAt, the same calls a click on that button makes. Both report the
 * dialog's place first and show a failure as an alert. fElementButtons and fShortcuts share one
 * index, which is also the element's index in the list.
 */
#include "QPReformatDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cctype>
#include <exception>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMProgramRangeSpecs.h"
#include "QMTextPane.h"
#include "QMTxText.h"
#include "QPConvert.h"

namespace {

constexpr size_t kMostElements = 12;
// How long a button shows pressed when its key is typed.
constexpr int kFlashMilliseconds = 125;
// Keys by their codes as the filter takes them: Delete as ".", the
// function keys from "p" on (F1 steps back, F2 to F11 are Q to Z).
constexpr int kDeleteCode = 46;
constexpr int kBackspaceCode = 8;
constexpr int kFirstFunctionCode = 112;

// std::toupper is defined only for unsigned char values and EOF, so codes outside 0 to 255 pass
// through unchanged.
int Upper(int c) { return c >= 0 && c < 256 ? std::toupper(c) : c; }

// The filter's code of a key pressed on a button; -1 for none.
int FilterCodeOf(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Delete) return kDeleteCode;
    if (key == Qt::Key_Backspace) return kBackspaceCode;
    // 112 is also the code of "p", so F1 reads as P and steps back; F3 gives 114, which is "r",
    // and reaches the shortcut R.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kFirstFunctionCode + (key - Qt::Key_F1);
    const QString text = event.text();
    if (text.size() != 1) return -1;
    const std::string bytes = QPFromQString(text);
    // The cast keeps bytes above 127 positive: as a signed char, byte 255 would read as -1, the
    // code for no key.
    return bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : -1;
}

}  // namespace

QPReformatDialog::QPReformatDialog(QMTextPane& pane, QWidget& textWindow, const QMElementList& elements,
                                   QWidget* parent)
    : QDialog(parent), QMReformatDialog(&pane), fPane(pane), fTextWindow(textWindow) {
    setWindowTitle(QStringLiteral("Reformat"));
    const size_t count = std::min(kMostElements, size_t(elements.GetCount()));
    fGridRows = elements.GetCount() < 9 ? 2 : 4;
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < count; ++i) {
        const QMElement& element = elements.At(int32_t(i));
        const std::string& shortcut = element.GetShortcut();
        const std::string label =
            shortcut.empty() ? element.GetDisplayName() : "[" + shortcut + "] " + element.GetDisplayName();
        auto* button = new QPushButton(QPToQString(label), this);
        fElementButtons.push_back(button);
        fShortcuts.push_back(shortcut);
        // Four buttons to a row: i = 5 lands in row 1, column 1.
        grid->addWidget(button, int(i / 4), int(i % 4));
        connect(button, &QPushButton::clicked, this, [this, i] { ApplyAt(int32_t(i)); });
    }
    fDelete = new QPushButton(QStringLiteral("&Delete"), this);
    fPrevious = new QPushButton(QStringLiteral("&Previous"), this);
    fNext = new QPushButton(QStringLiteral("&Next"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setDefault(true);
    // Push buttons in a dialog start out auto-default, and one with the focus would take Return
    // away from Close.
    for (QPushButton* button : fElementButtons) button->setAutoDefault(false);
    for (QPushButton* button : {fDelete, fPrevious, fNext}) button->setAutoDefault(false);
    for (QPushButton* button : fElementButtons) button->installEventFilter(this);
    for (QPushButton* button : {fDelete, fPrevious, fNext}) button->installEventFilter(this);
    connect(fNext, &QPushButton::clicked, this, [this] { RunSafely(&QPReformatDialog::StepNext); });
    connect(fPrevious, &QPushButton::clicked, this, [this] { RunSafely(&QPReformatDialog::StepPrevious); });
    connect(fDelete, &QPushButton::clicked, this, [this] { RunSafely(&QPReformatDialog::Delete); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* steps = new QHBoxLayout;
    for (QPushButton* button : {fDelete, fPrevious, fNext, close}) steps->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(steps);

    if (!fElementButtons.empty()) fElementButtons.front()->setFocus();
    try {
        // The band goes first, so that the walk already knows it when it shows the starting
        // paragraph.
        PlaceBand();
        GoToParagraph(fPane.GetTextInterface()->ResolveRange(QMProgramRangeSpecs::Selection()).GetStart());
    } catch (const std::exception&) {
        // Without a script there is nothing to walk; every step says so.
    }
}

void QPReformatDialog::RunSafely(void (QPReformatDialog::*step)()) {
    // The dialog may have been moved since the last step, so the band is measured anew each time.
    // The exception is caught below because Qt does not support exceptions thrown out of a slot or
    // event handler.
    PlaceBand();
    try {
        (this->*step)();
    } catch (const std::exception& failure) {
        ShowAlert(failure.what(), std::string(), kQMAlertButtonsOK, WarningDialogType());
    }
}

void QPReformatDialog::ApplyAt(int32_t index) {
    PlaceBand();
    try {
        ApplyElementAndNext(index);
    } catch (const std::exception& failure) {
        ShowAlert(failure.what(), std::string(), kQMAlertButtonsOK, WarningDialogType());
    }
}

QMRect QPReformatDialog::GetDialogBand() const {
    // The frame geometry includes the title bar, which hides text too. The mapped top is negative
    // when the dialog starts above the text window.
    const QRect frame = frameGeometry();
    const QPoint topLeft = fTextWindow.mapFromGlobal(frame.topLeft());
    // The whole band the dialog covers, so that sideways scrolling never
    // brings the paragraph under it.
    return QMRect(0, topLeft.y(), 10000, frame.height());
}

bool QPReformatDialog::FilterKey(int c) {
    const int upper = Upper(c);
    // Next, Previous and Delete are tested before the shortcuts, so their keys keep these meanings
    // even if an element's shortcut starts with one of them.
    if (upper == 'N' || c == '(') {
        Flash(fNext);
        RunSafely(&QPReformatDialog::StepNext);
        return true;
    }
    if (upper == 'P' || c == '&') {
        Flash(fPrevious);
        RunSafely(&QPReformatDialog::StepPrevious);
        return true;
    }
    if (c == kBackspaceCode || c == '.') {
        Flash(fDelete);
        RunSafely(&QPReformatDialog::Delete);
        return true;
    }
    for (size_t i = 0; i < fShortcuts.size(); ++i) {
        // Only the first character counts; of two elements that share it, the earlier one in the
        // list is applied.
        if (fShortcuts[i].empty() || Upper(static_cast<unsigned char>(fShortcuts[i][0])) != upper) continue;
        Flash(fElementButtons[i]);
        ApplyAt(int32_t(i));
        return true;
    }
    return false;
}

void QPReformatDialog::Flash(QPushButton* button) {
    button->setDown(true);
    // Paints at once, since the step that follows would otherwise hold up the pressed look. The
    // button is also the timer's context, so the callback is dropped if the button is gone by
    // then.
    button->repaint();
    QTimer::singleShot(kFlashMilliseconds, button, [button] { button->setDown(false); });
}

bool QPReformatDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = FilterCodeOf(*key);
    // Control and Alt combinations pass on, which keeps mnemonics such as Alt+N working. Shift is
    // let through because "(" and "&" may need it.
    if (code < 0 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Delete and the function keys stay with the buttons.
        if (code == kDeleteCode || code >= kFirstFunctionCode || code == kBackspaceCode) event->accept();
        return false;
    }
    // A held key does not repeat the step: the repeats go to the button.
    if (key->isAutoRepeat()) return false;
    return FilterKey(code);
}
