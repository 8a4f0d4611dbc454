#pragma once

// Plain text: the characters of the text in order, 1024 at a time, as the
// text shows them (case styles applied, embedded objects left out, a
// dual-dialogue block as its two speeches one after the other), with
// straight quotes and Windows line ends, in the Windows code page.

#include "QMExportObject.h"

class QMTextExportObject : public QMExportObject {
public:
    static constexpr int32_t kChunk = 1024;

    using QMExportObject::QMExportObject;

    bool DoStep(int32_t& position) override;
};
