#include "QPStatusBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <memory>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QPConvert.h"
#include "QPLockKeys.h"

namespace {

struct PaneText {
    int32_t id;
    const char* prompt;
};

constexpr PaneText kPanes[] = {
    {QMCommandIDs::kCurrentScenePane, "Current Scene:"},
    {QMCommandIDs::kCurrentPagePane, "The Current Page"},
    {QMCommandIDs::kCurrentElementPane, "Current Element:"},
    {QMCommandIDs::kCapsLockPane, "CAP"},
    {QMCommandIDs::kNumLockPane, "NUM"},
};

// A pane as the commands see it: its text and whether it shows enabled.
class PaneItem : public QMCommandUIObjectImp {
public:
    PaneItem(QLabel& label, int32_t id) : fLabel(label), fID(id) {}
    void SetText(const std::string& text) override { fLabel.setText(QPToQString(text)); }
    std::string GetText() const override { return QPFromQString(fLabel.text()); }
    void Enable(bool enabled) override { fLabel.setEnabled(enabled); }
    int32_t GetCommandId() const override { return fID; }

private:
    QLabel& fLabel;
    int32_t fID;
};

}  // namespace

QPStatusBar::QPStatusBar(QWidget* parent, Updater update) : QStatusBar(parent), fUpdate(std::move(update)) {
    for (const PaneText& pane : kPanes) {
        auto* label = new QLabel(QString::fromLatin1(pane.prompt), this);
        // The prompt sizes the pane, as it would in a resource.
        label->setMinimumWidth(label->sizeHint().width());
        label->setAlignment(Qt::AlignCenter);
        // A sunken pane stays visible while it has nothing to say.
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addPermanentWidget(label);
        fPanes.push_back({pane.id, label});
    }
    // The lock panes show their text only while the lock is on.
    UpdateLockPanes();
    if (qApp) qApp->installEventFilter(this);
}

// Asking the keyboard for its locks is a round trip to the X server, so
// it is asked again only after a lock key went by, after the program was
// activated (the locks may have changed in another program meanwhile),
// and at least once a second for anything else; not after every key.
void QPStatusBar::UpdateLockPanes() {
    constexpr auto kLongest = std::chrono::seconds(1);
    const auto now = std::chrono::steady_clock::now();
    if (fLocksAsked && now - *fLocksAsked < kLongest) return;
    fLocksAsked = now;
    const QPLockKeys locks = QPQueryLockKeys().value_or(QPLockKeys());
    GetPane(QMCommandIDs::kCapsLockPane)->setText(locks.capsLock ? QStringLiteral("CAP") : QString());
    GetPane(QMCommandIDs::kNumLockPane)->setText(locks.numLock ? QStringLiteral("NUM") : QString());
}

bool QPStatusBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            fLocksAsked.reset();
            break;
        default:
            break;
        }
        break;
    case QEvent::ApplicationStateChange:
        fLocksAsked.reset();
        break;
    default:
        break;
    }
    return QStatusBar::eventFilter(watched, event);
}

void QPStatusBar::UpdatePanes() {
    UpdateLockPanes();
    if (!fUpdate) return;
    for (const Pane& pane : fPanes) {
        if (pane.id == QMCommandIDs::kCapsLockPane || pane.id == QMCommandIDs::kNumLockPane) continue;
        QMCommandUIObject item(std::make_shared<PaneItem>(*pane.label, pane.id));
        fUpdate(pane.id, item);
    }
}

QLabel* QPStatusBar::GetPane(int32_t paneID) const {
    for (const Pane& pane : fPanes)
        if (pane.id == paneID) return pane.label;
    return nullptr;
}
