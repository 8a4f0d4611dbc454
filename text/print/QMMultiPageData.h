#pragma once

// What a multi-page text keeps of its pages with the document: the header
// manager, the space reserved at the top and bottom of each page, where
// the header and footer texts sit, and the user's choice to see pages.

#include <cstdint>

#include "QMHeaderMgr.h"
#include "QMStreamObject.h"

class QMMultiPageData : public QMStreamObject {
public:
    // Page view, the header manager (an object record), then the top and
    // bottom margins and the header and footer offsets; no keys.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    QMHeaderMgr headerMgr;
    int32_t topMargin = 72;      // points
    int32_t bottomMargin = 72;
    int32_t headerOffset = 36;   // from the top edge of the page
    int32_t footerOffset = 36;   // from the bottom edge of the page
    bool pageView = true;
};
