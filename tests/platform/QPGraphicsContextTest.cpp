/*
 * Checks QPGraphicsContext against the recording TxTestContext. For each zoom and origin case,
 * both contexts get the same mapping calls and clip through their common TxGraphicsContext
 * interface, then their device points and clip boxes are compared. Last, the Qt context fills a
 * rectangle and the dark pixels of the image must match the points it reported itself.
 */
#include "QPGraphicsContext.h"

#include <gtest/gtest.h>

#include <QImage>

#include "DarkBounds.h"
#include "QPGraphicsPlatform.h"
#include "TxTestGraphics.h"

namespace {

// The Qt device and the recording device map alike, and the Qt device
// paints a logical rectangle on the pixels that the mapping names.
TEST(QPGraphicsContext, PaintsWhereTheMappingSharedWithTheRecordingDevicePutsPoints) {
    struct Case {
        const char* what;
        int32_t percent;
        TxPlatformPoint windowOrigin;
        TxPlatformPoint viewportOrigin;
    };
    const Case cases[] = {
        {"unzoomed", 100, {0, 0}, {0, 0}},
        {"zoomed 150 with both origins", 150, {10, 20}, {5, 5}},
        {"zoomed 200 with a window origin", 200, {0, 100}, {36, 36}},
    };
    QPGraphicsPlatform platform{72};
    TxTestPlatform recording;
    const TxPlatformRect logical{20, 110, 60, 130};
    const TxRegion clip{{0, 0, 300, 200}};
    for (const Case& c : cases) {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        // A QImage starts with undefined pixels; the white ground leaves the filled rectangle as
        // the one dark area for DarkBounds to find.
        image.fill(Qt::white);
        QPGraphicsContext qt(platform, &image, 72);
        TxTestContext test(recording, "test");
        TxGraphicsContext* const contexts[] = {&qt, &test};
        for (TxGraphicsContext* context : contexts) {
            context->SetMapMode(TxMapMode::Anisotropic);
            context->SetWindowExtent(100, 100);
            context->SetViewportExtent(c.percent, c.percent);
            context->SetWindowOrigin(c.windowOrigin);
            context->SetViewportOrigin(c.viewportOrigin);
            context->SelectClip(&clip);
        }
        const TxPlatformPoint from = qt.LogicalToDevice({logical.left, logical.top});
        const TxPlatformPoint to = qt.LogicalToDevice({logical.right, logical.bottom});
        EXPECT_EQ(from, test.LogicalToDevice({logical.left, logical.top})) << c.what;
        EXPECT_EQ(to, test.LogicalToDevice({logical.right, logical.bottom})) << c.what;
        EXPECT_EQ(qt.GetClipBox(), test.GetClipBox()) << c.what;

        qt.FillRect(logical, 0);
        qt.Flush();
        // A QRect made from two points includes both, hence the minus one. In the 200 percent case
        // x runs from 20 * 2 + 36 = 76 to 60 * 2 + 36 = 156, so the dark columns are 76 to 155.
        EXPECT_EQ(DarkBounds(image), QRect(QPoint(from.x, from.y), QPoint(to.x - 1, to.y - 1))) << c.what;
    }
}

}  // namespace
