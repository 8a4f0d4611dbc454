#pragma once

// The saved placement of a document's window: its normal (restored)
// rectangle on the screen, how it was shown and whether the placement was
// taken from a real window. Stored without keys: the rectangle, the show
// state, the flag.

#include <cstdint>

#include "QMRect.h"
#include "QMStreamObject.h"

enum QMShowState : int32_t {
    kQMShowNormal = 0,
    kQMShowMaximized = 1,
    kQMShowMinimized = 2,
    kQMShowNoPlacement = 3,
};

class QMWindowState : public QMStreamObject {
public:
    // No placement: empty rectangle, show state 3, not from a window.
    QMWindowState() = default;
    static QMWindowState QMWindowStateWithValues(int32_t showState, const QMRect& rect, bool fromWindow);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const QMRect& GetRect() const { return fRect; }
    int32_t GetShowState() const { return fShowState; }
    bool IsFromWindow() const { return fFromWindow; }

private:
    QMRect fRect;
    int32_t fShowState = kQMShowNoPlacement;
    bool fFromWindow = false;
};
