#pragma once

// The pane that currently draws a text. Before a text changes what is
// shown it asks the pane to bind its drawing target (BeginDrawing); a
// bracketed change ends with EndDrawing.

#include "QMPaintSurface.h"

class QMDrawPrepMgr {
public:
    virtual ~QMDrawPrepMgr() = default;
    // A surface over the pane's window for the text to draw into; a pane
    // without a window gives a surface without one.
    virtual QMPaintSurface CreatePaintSurface() { return QMPaintSurface(); }
    virtual void BeginDrawing() = 0;
    virtual void EndDrawing() = 0;
};
