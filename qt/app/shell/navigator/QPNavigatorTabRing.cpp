#include "QPNavigatorTabRing.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

constexpr int kFirstPaneSlot = 8;
constexpr int kLastPaneSlot = 11;

bool TakesFocus(const QWidget* window) { return window != nullptr && window->isEnabled() && window->isVisible(); }

}  // namespace

QWidget* QPNavigatorRingNext(const QPNavigatorRing& ring, const QWidget* focus, bool forward) {
    if (focus == nullptr) return nullptr;
    // Into the pane the pane's own order leads from its first control to
    // its last; only the ends leave it.
    const int skipped = forward ? kFirstPaneSlot : kLastPaneSlot;
    int at = -1;
    for (int i = 0; i < kQPNavigatorRingSlots && at < 0; ++i)
        if (i != skipped && ring[static_cast<size_t>(i)] == focus) at = i;
    if (at < 0) return nullptr;
    for (int step = 1; step < kQPNavigatorRingSlots; ++step) {
        const int slot = (at + (forward ? step : kQPNavigatorRingSlots - step)) % kQPNavigatorRingSlots;
        QWidget* window = ring[static_cast<size_t>(slot)];
        if (TakesFocus(window)) return window;
    }
    return nullptr;
}

QPNavigatorTabRing::QPNavigatorTabRing(QWidget* root, std::function<QPNavigatorRing()> ring)
    : fRoot(root), fRing(std::move(ring)) {
    Attach(this);
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

QPNavigatorTabRing::~QPNavigatorTabRing() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

void QPNavigatorTabRing::Notify(QPNavigatorEvent& event) {
    if (event.kind != QPNavigatorEvent::kTab && event.kind != QPNavigatorEvent::kShiftTab) return;
    QWidget* next = QPNavigatorRingNext(fRing(), event.focus, event.kind == QPNavigatorEvent::kTab);
    if (next == nullptr) return;
    next->setFocus(event.kind == QPNavigatorEvent::kTab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    event.handled = true;
}

bool QPNavigatorTabRing::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // A key goes up from the focus window through its parents: it is
    // looked at once, where it arrives, and only inside the navigator.
    QWidget* focus = QApplication::focusWidget();
    if (fRoot == nullptr || focus == nullptr || watched != focus || !fRoot->isAncestorOf(focus)) return false;
    return HandleNavigatorTabKey(*this, focus, event);
}
