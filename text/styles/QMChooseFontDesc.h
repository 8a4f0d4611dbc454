#pragma once

// Lets the writer edit a character format in the platform font chooser.

#include "QMFontDesc.h"

// What the chooser gave back: whether the writer confirmed, and the
// format then (a default descriptor when not).
struct QMFontChoice {
    bool chosen = false;
    QMFontDesc descriptor;

    QMFontDesc GetFontDesc() const { return descriptor; }
};

// Shows a copy of the descriptor in the common-dialog factory's font
// chooser. Without a factory the chooser counts as cancelled.
QMFontChoice ChooseFontDesc(const QMFontDesc& descriptor);
