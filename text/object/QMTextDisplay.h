#pragma once

// The pane that shows a script's text, as the text model reaches it: it is
// activated, gives its text, selects ranges in it and scrolls a selection
// into view. The application shell implements it.

#include <cstdint>

#include "QMTextOptions.h"

class QMRangeSpec;
class QMTextInterface;

class QMDisplayPane {
public:
    virtual ~QMDisplayPane() = default;
    // Makes the pane's text the active one.
    virtual void Activate() = 0;
};

class QMTextDisplay : public QMDisplayPane {
public:
    // Null while the pane shows no text.
    virtual QMTextInterface* GetTextInterface() = 0;
    virtual void SelectRange(const QMRangeSpec& range, QMRedraw redraw) = 0;
    // How SelectRangeAndShow scrolls: kShowInThirds puts the range a third
    // of the way down.
    static constexpr int32_t kShowInThirds = 1;
    // Selects the range and scrolls it into view by the mode.
    virtual void SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) = 0;
};
