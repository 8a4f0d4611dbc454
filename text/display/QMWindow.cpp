/*
 * Numbers windows and streams their placement, with reading routed through the virtual ApplyState.
 */
#include "QMWindow.h"

#include <atomic>

#include "QMIStream.h"
#include "QMOStream.h"

namespace {

// Atomic, so windows constructed on different threads still get distinct numbers.
std::atomic<int32_t> gNextWindowID{1};

}  // namespace

QMWindow::QMWindow() : fID(gNextWindowID++) {}

void QMWindow::Read(QMIStream& in) {
    QMWindowState state;
    in.ReadObject(state);
    ApplyState(state);
}

void QMWindow::Write(QMOStream& out) const { out.WriteObject(GetState()); }

void QMWindow::ApplyState(const QMWindowState& state) {
    if (state.GetShowState() == kQMShowNoPlacement) return;
    SetRect(state.GetRect());
    SetShowState(state.GetShowState());
}
