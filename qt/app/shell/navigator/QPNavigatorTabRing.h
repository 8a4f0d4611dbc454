#pragma once

// The navigator's own Tab-key ring: Tab and Shift+Tab move the keyboard
// focus round the tab buttons, the column chooser, the filter field, the
// table and the lower pane's first and last controls, in twelve slots:
//
//   0-3  the "Scenes", "ScriptNotes" and "Characters" buttons, the columns
//   4    the filter field
//   5    the table
//   6-11 the current tab's: Scenes 8 title, 11 summary; ScriptNotes 6 new
//        note, 7 remove, 8 name, 9 note text; Characters 8 cast list,
//        11 arc beat (the Add button while the arc beat is disabled)
//
// Within the lower pane the pane's own order applies: Tab leaves the pane
// only from its last ring control (slot 11), Shift+Tab only from its
// first (slot 8). A slot whose window is missing, disabled or hidden is
// passed over.

#include <array>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "QPNavigatorEvents.h"

inline constexpr int kQPNavigatorRingSlots = 12;
using QPNavigatorRing = std::array<QWidget*, kQPNavigatorRingSlots>;

// The window that takes the focus from `focus`; none when the focus is in
// no slot the ring moves from (the window's own Tab handling applies).
QWidget* QPNavigatorRingNext(const QPNavigatorRing& ring, const QWidget* focus, bool forward);

// Hooks every key that reaches a window of the navigator (the search
// strip, the table, the panes) and answers the Tab keys by the ring.
class QPNavigatorTabRing : public QObject, public QPNavigatorSubject, public QPNavigatorObserver {
public:
    // `root`: the navigator's window; `ring`: its slots as they stand now.
    QPNavigatorTabRing(QWidget* root, std::function<QPNavigatorRing()> ring);
    ~QPNavigatorTabRing() override;

    void Notify(QPNavigatorEvent& event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gone with the main window, it may go before the ring.
    QPointer<QWidget> fRoot;
    std::function<QPNavigatorRing()> fRing;
};
