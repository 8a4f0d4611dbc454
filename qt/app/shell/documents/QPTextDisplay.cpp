/*
 * Forwards its calls unchanged to the text window it was given, which it holds by reference and
 * which must therefore outlive it.
 */
#include "QPTextDisplay.h"

#include "QPTxWindow.h"

void QPTextDisplay::Activate() { fWindow.Activate(); }

QMTextInterface* QPTextDisplay::GetTextInterface() { return fWindow.GetTextInterface(); }

void QPTextDisplay::SelectRange(const QMRangeSpec& range, QMRedraw redraw) { fWindow.SelectRange(range, redraw); }

void QPTextDisplay::SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) {
    fWindow.SelectRangeAndShow(mode, range);
}

const void* QPTextDisplay::AsSender() const { return fWindow.AsSender(); }
