#pragma once

// The pane that currently draws a text. Before a text changes what is
// shown it asks the pane to bind its drawing target (BeginDrawing); a
// bracketed change ends with EndDrawing.

class QMDrawPrepMgr {
public:
    virtual ~QMDrawPrepMgr() = default;
    virtual void BeginDrawing() = 0;
    virtual void EndDrawing() = 0;
};
