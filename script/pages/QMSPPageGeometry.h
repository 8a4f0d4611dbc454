#pragma once

// The geometry of a script page: the header and footer and, when the MORE
// and CONT'D settings show them, one reserved line above the body for
// "CONTINUED:" or "(CONT'D)" and one below it for "(MORE)" or
// "(CONTINUED)". The body lies between the effective margins; the marks
// are drawn in the page areas.

#include <cstdint>
#include <functional>
#include <string>

#include "QMRect.h"

class QMLockedPageMgr;
class QMMoreContinued;
class QMMultiPageData;

// The page values the margins come from, as the multi-page text keeps them
// (points): margins, header and footer distances from the paper's edges,
// and whether its header manager shows the header and the footer.
struct QMPageValues {
    int32_t topMargin = 72;
    int32_t bottomMargin = 72;
    int32_t headerOffset = 36;
    int32_t footerOffset = 36;
    bool headerShown = false;
    bool footerShown = false;
};

QMPageValues PageValuesOf(const QMMultiPageData& data);

struct QMPageMargins {
    int32_t headerHeight = 0;
    int32_t footerHeight = 0;
    int32_t topReserveA = 0;  // "(CONT'D)" line above the body
    int32_t topReserveB = 0;  // "CONTINUED:" line under the header
    int32_t bottomReserve = 0;
    int32_t effectiveTop = 0;
    int32_t effectiveBottom = 0;
};

// What the margins are computed from besides the page data: the header and
// footer heights for the page (0 when hidden) and one mark line's height.
struct QMPageMarginInputs {
    int32_t headerHeight = 0;
    int32_t footerHeight = 0;
    int32_t moreLineHeight = 0;
};

QMPageMargins ComputePageMargins(const QMPageValues& page, const QMMoreContinued& marks,
                                 const QMPageMarginInputs& inputs);

struct QMPageAreas {
    QMRect body;
    QMRect header;
    QMRect footer;
    QMRect dialogueContinued;
    QMRect sceneContinued;
    QMRect bottomContinued;
    friend bool operator==(const QMPageAreas&, const QMPageAreas&) = default;
};

// The areas of a page whose rectangle (in view coordinates) is `page`;
// `lastLineBottom` is the bottom of the page's last text line.
QMPageAreas GetPageAreas(const QMPageMargins& margins, const QMPageValues& data, const QMRect& page,
                         int32_t lastLineBottom);

// The rectangle moved down by the extra room of a line spacing (16.16
// factor) over a line of height h, never past the container's bottom.
QMRect OffsetForLineSpacing(const QMRect& container, const QMRect& rect, int32_t lineHeight, int32_t spacing);

// The page index of a page label, or -1 when no page has it. With locked
// pages the label is looked up among them; otherwise it is a page number
// (first page number = pageNumberOffset + 1) and a letter suffix matches
// nothing.
int32_t GetPageIndexForLabel(const std::string& label, int32_t pageCount, int32_t pageNumberOffset,
                             const QMLockedPageMgr* locked,
                             const std::function<int32_t(int32_t)>& pageIndexAt);
