#pragma once

// The scene numbering of a script, as far as the paragraph-data lists use
// it: finding the next (or previous) paragraph that carries a string of a
// kind, and setting a paragraph's string of a kind. The pagination layer
// implements it.

#include <cstdint>
#include <string>

#include "QMDirection.h"
#include "QMParDataObject.h"

class QMElement;

class QMSceneNumberMgr {
public:
    virtual ~QMSceneNumberMgr() = default;
    // Walking the paragraph runs from the run at the position, the first
    // whose string of the kind is not empty (and whose element is the
    // filter, when one is given): its start and its string. Offset -1 when
    // there is none.
    virtual QMParDataInfo GetParDataInfo(int32_t kind, int32_t position, QMDirection direction,
                                         const QMElement* filter) = 0;
    // Stores the text as the string of the kind of the paragraph at the
    // position.
    virtual void SetSceneNumber(int32_t kind, const std::string& text, int32_t position) = 0;
};
