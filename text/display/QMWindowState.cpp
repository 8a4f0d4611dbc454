/*
 * Builds a window placement from its parts and streams it; Read and Write must handle the fields
 * in the same order, because nothing in the stream names them.
 */
#include "QMWindowState.h"

#include "QMIStream.h"
#include "QMOStream.h"

QMWindowState QMWindowState::QMWindowStateWithValues(int32_t showState, const QMRect& rect, bool fromWindow) {
    QMWindowState state;
    state.fShowState = showState;
    state.fRect = rect;
    state.fFromWindow = fromWindow;
    return state;
}

void QMWindowState::Read(QMIStream& in) {
    in.ReadRect(fRect);
    in.ReadInt32(fShowState);
    in.ReadBool(fFromWindow);
}

void QMWindowState::Write(QMOStream& out) const {
    out.WriteRect(fRect);
    out.WriteInt32(fShowState);
    out.WriteBool(fFromWindow);
}
