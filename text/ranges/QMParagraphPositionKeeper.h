#pragma once

// An object of the text model that follows a position inside a paragraph:
// the paragraph runs that hold it tell it of every edit of their paragraph.

#include <cstdint>

class QMParagraphPositionKeeper {
public:
    virtual ~QMParagraphPositionKeeper() = default;
    // `delta` characters (negative: removed) at `offset` from the run's
    // start, in a run `runLength` long after the edit.
    virtual void AdjustForEdit(int32_t delta, int32_t offset, int32_t runLength) = 0;
};
