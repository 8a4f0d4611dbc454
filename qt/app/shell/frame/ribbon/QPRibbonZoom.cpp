/*
 * Builds a strip of status bar controls and keeps them in step with the zoom of the active script
 * window. What the writer does goes through ApplySlider or ApplyPicker, which set the window's
 * zoom, read back what the window took, and show and store that. Refresh runs the other way, from
 * the window to the controls, and remembers the zoom in fWindowZoom so that OnDocumentClosed still
 * has it after the window has left the front. Show is the shared last step that sets slider, label
 * and picker together.
 */
#include "QPRibbonZoom.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QProgressBar>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>

#include <string>

#include "QMAppProfile.h"
#include "QMCommandIDs.h"
#include "QMDocumentNotifications.h"
#include "QMNotificationCenter.h"
#include "QMNotification.h"
#include "QMNotificationNames.h"
#include "QMTxText.h"
#include "QPToolbarManager.h"
#include "QPTxWindow.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kZoomEntry = "ZoomPickerValue";
// "Page Width" has no number in front, so LeadingNumber cannot read it; ApplyPicker hands the text
// to ZoomOfText instead.
constexpr const char* kPickerEntries[] = {"75%",  "90%",  "100%", "125%", "150%",
                                          "175%", "200%", "250%", "300%", "Page Width"};

struct Shortcut {
    int32_t command;
    const char* label;
};
constexpr Shortcut kShortcuts[] = {{QMCommandIDs::kPageView, "Page"},
                                   {QMCommandIDs::kSceneView, "Outline"},
                                   {QMCommandIDs::kCardsWithSummaries, "Cards"}};

// The number at the start of a zoom text ("150%", "150"); -1 without one.
int LeadingNumber(const QString& text) {
    // Digits are gathered up to the first other character: " 150% " gives 150. "Page Width" and
    // "-20" give no digits, and a number too large for an int fails to convert; these answer -1.
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit()) break;
        digits += c;
    }
    bool whole = false;
    const int number = digits.toInt(&whole);
    return whole ? number : -1;
}

}  // namespace

// `run` is copied into the shortcuts' handlers, while `update` and `ribbonShown` become members,
// so that StopFollowing can drop them.
QPRibbonZoom::QPRibbonZoom(std::function<void(int32_t)> run, QPCommandUpdate update, std::function<bool()> ribbonShown,
                           QWidget* parent)
    : QWidget(parent), fUpdate(std::move(update)), fRibbonShown(std::move(ribbonShown)) {
    setObjectName(QStringLiteral("RibbonZoom"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Shown by the status bar's progress while a run goes on.
    fProgress = new QProgressBar(this);
    fProgress->setObjectName(QString::fromLatin1(kProgressName));
    fProgress->setFixedSize(150, 22);
    // A range of 0 to 0 makes Qt draw a busy bar without a percentage until a real range is set.
    fProgress->setRange(0, 0);
    fProgress->setValue(0);
    fProgress->setFormat(QStringLiteral("%p%"));
    fProgress->hide();
    row->addWidget(fProgress);
    for (const Shortcut& shortcut : kShortcuts) {
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        auto* action = new QAction(QString::fromLatin1(shortcut.label), button);
        // Refresh reads the command back from this property to know which state to ask for.
        action->setProperty(kQPButtonCommandProperty, shortcut.command);
        const QString tip = QPCommandMenuLabel(shortcut.command);
        action->setToolTip(tip.isEmpty() ? action->text() : tip);
        const int32_t command = shortcut.command;
        connect(action, &QAction::triggered, button, [run, command] { run(command); });
        // The button takes its text, tip and state from the action, so Refresh has to update just
        // the action.
        button->setDefaultAction(action);
        row->addWidget(button);
    }
    fSlider = new QSlider(Qt::Horizontal, this);
    fSlider->setObjectName(QStringLiteral("ZoomSlider"));
    fSlider->setToolTip(QStringLiteral("Zoom Slider"));
    fSlider->setFixedWidth(100);
    fSlider->setRange(QPToolbarManager::kLeastZoom, QPToolbarManager::kMostZoom);
    fSlider->setSingleStep(10);
    fSlider->setPageStep(10);
    fSlider->setValue(100);
    row->addWidget(fSlider);
    fLabel = new QLabel(QStringLiteral("100%"), this);
    fLabel->setObjectName(QStringLiteral("ZoomLabel"));
    // Room for "300%" is kept from the start, so the picker does not shift when the zoom goes from
    // two digits to three.
    fLabel->setMinimumWidth(fLabel->fontMetrics().horizontalAdvance(QStringLiteral("300%")) + 4);
    row->addWidget(fLabel);
    fPicker = new QComboBox(this);
    fPicker->setObjectName(QStringLiteral("ZoomPicker"));
    fPicker->setToolTip(QStringLiteral("Zoom Picker"));
    fPicker->setEditable(true);
    fPicker->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is taken as it stands: "20" is not completed to "200%".
    fPicker->setCompleter(nullptr);
    fPicker->setFixedWidth(100);
    for (const char* entry : kPickerEntries) fPicker->addItem(QString::fromLatin1(entry));
    // Adding the first entry to an empty combo box selects it, which would leave "75%" in the
    // field.
    fPicker->setEditText(QStringLiteral("100%"));
    row->addWidget(fPicker);

    // The slider zooms as it is let go or stepped, not at every pixel of a drag.
    connect(fSlider, &QSlider::sliderReleased, this, [this] { ApplySlider(fSlider->value()); });
    // Qt sends this signal after moving the slider position but before changing the value. A step
    // up from 100 has sliderPosition() at 110 while value() still says 100, so the position is
    // what must be applied. Drags are left to sliderReleased.
    connect(fSlider, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove) ApplySlider(fSlider->sliderPosition());
    });
    connect(fPicker, &QComboBox::activated, this, [this] { ApplyPicker(fPicker->currentText()); });
    // Under NoInsert a typed text that matches no entry activates no item, so Return is followed
    // as well.
    connect(fPicker->lineEdit(), &QLineEdit::returnPressed, this, [this] { ApplyPicker(fPicker->currentText()); });
    if (QMNotificationCenter* centre = QMNotificationCenter::Instance()) {
        centre->AddObserver(this, QMNotificationNames::kDocumentClosed);
        centre->AddObserver(this, QMNotificationNames::kActiveDocumentChanged);
    }
}

QPRibbonZoom::~QPRibbonZoom() {
    // Done here too, since the strip may be destroyed without StopFollowing having been called.
    if (QMNotificationCenter* centre = QMNotificationCenter::Instance()) centre->RemoveObserver(this, "");
}

void QPRibbonZoom::StopFollowing() {
    if (QMNotificationCenter* centre = QMNotificationCenter::Instance()) centre->RemoveObserver(this, "");
    // With both callbacks empty, OnDocumentClosed acts as in the classic view and Refresh returns
    // at once.
    fRibbonShown = nullptr;
    fUpdate = nullptr;
}

void QPRibbonZoom::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    if (name == QMNotificationNames::kDocumentClosed) {
        OnDocumentClosed();
    } else if (name == QMNotificationNames::kActiveDocumentChanged) {
        // A document window in front: the message pane is its own again.
        QStatusBar* status = StatusBar();
        // The text is compared first so that a message put up by someone else is not wiped.
        if (status && status->currentMessage() == QLatin1String(kReady) && QPToolbarManager::ActiveTextWindow())
            status->clearMessage();
    }
}

// The zoom the closed document was shown at (the label's, while the ribbon
// shows) is the one the next start shows; the message pane says "Ready".
// The label may already show the kept zoom: the closing window left the
// front before its document went. The zoom of the window last in front
// is the one it showed.
void QPRibbonZoom::OnDocumentClosed() {
    const bool ribbon = fRibbonShown && fRibbonShown();
    QString kept = QString::fromStdString(QMAppProfile::GetString(kSection, kZoomEntry));
    // Say the window stood at 150% and 100% is stored: a Refresh without a window has already put
    // "100%" in the label, but fWindowZoom still holds "150%", and that is what gets shown and
    // stored.
    if (ribbon) kept = fWindowZoom.isEmpty() ? fLabel->text() : fWindowZoom;
    // Cleared so that the next document to close does not inherit this zoom.
    fWindowZoom.clear();
    if (!kept.isEmpty()) {
        Show(kept);
        QMAppProfile::WriteString(kSection, kZoomEntry, kept.toStdString());
    }
    if (!ribbon) return;
    if (QStatusBar* status = StatusBar()) status->showMessage(QString::fromLatin1(kReady));
}

QStatusBar* QPRibbonZoom::StatusBar() const {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* status = qobject_cast<QStatusBar*>(up)) return status;
    return nullptr;
}

void QPRibbonZoom::Show(const QString& text) {
    const QSignalBlocker quietSlider(fSlider);
    const int number = LeadingNumber(text);
    // Text without a number above 0 puts the slider at 100. A number outside the slider's range
    // stops at its nearer end, while the label shows the text as given.
    fSlider->setValue(number > 0 ? number : 100);
    fLabel->setText(text);
    // Refresh comes through here as well and would otherwise overwrite what the writer is typing
    // or close to picking.
    if (!fPicker->hasFocus() && !fPicker->view()->isVisible()) fPicker->setEditText(text);
}

void QPRibbonZoom::ApplySlider(int position) {
    QPTxWindow* window = QPToolbarManager::ActiveTextWindow();
    // Without a script the controls fall back to 100% and nothing is stored.
    if (!window || !window->GetText()) {
        Show(QStringLiteral("100%"));
        return;
    }
    const int zoom = std::clamp(position, int(QPToolbarManager::kLeastZoom), int(QPToolbarManager::kMostZoom));
    window->SetZoom(zoom);
    window->setFocus(Qt::OtherFocusReason);
    Show(QStringLiteral("%1%").arg(window->GetText()->GetZoom()));
    QMAppProfile::WriteString(kSection, kZoomEntry, std::to_string(window->GetText()->GetZoom()));
}

void QPRibbonZoom::ApplyPicker(const QString& typed) {
    QPTxWindow* window = QPToolbarManager::ActiveTextWindow();
    if (!window || !window->GetText()) return;
    window->SetZoom(QPToolbarManager::ZoomOfText(typed, window->GetText()->GetZoom()));
    window->setFocus(Qt::OtherFocusReason);
    const QString shown = QStringLiteral("%1%").arg(window->GetText()->GetZoom());
    // Set directly, because Show skips the picker while it has the focus.
    fPicker->setEditText(shown);
    Show(shown);
    QMAppProfile::WriteString(kSection, kZoomEntry, shown.toStdString());
}

void QPRibbonZoom::Refresh() {
    if (!isVisible() || !fUpdate) return;
    for (QToolButton* button : findChildren<QToolButton*>()) {
        QAction* action = button->defaultAction();
        const int32_t command = action ? action->property(kQPButtonCommandProperty).toInt() : 0;
        if (command != 0) QPUpdateCommandButton(command, action, nullptr, fUpdate);
    }
    QPTxWindow* window = QPToolbarManager::ActiveTextWindow();
    const bool zoomable = window && window->GetText();
    fSlider->setEnabled(zoomable);
    fPicker->setEnabled(zoomable);
    // The zoom is applied on release, so showing the window's old zoom now would pull the handle
    // back in mid-drag.
    if (fSlider->isSliderDown()) return;
    if (zoomable) {
        // Left untouched when no script window is in front; OnDocumentClosed relies on that.
        fWindowZoom = QStringLiteral("%1%").arg(window->GetText()->GetZoom());
        Show(fWindowZoom);
    } else {
        const std::string kept = QMAppProfile::GetString(kSection, kZoomEntry);
        Show(kept.empty() ? QStringLiteral("100%") : QString::fromStdString(kept));
    }
}
