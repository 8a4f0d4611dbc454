/*
 * Checks the arithmetic that turns logical points into device pixels and device rectangles back
 * into logical ones. A table of cases is turned into mappings by one helper, and each point is
 * checked twice: as a rounded pixel and through the unrounded transform. Separate tests cover the
 * zoom's precision, the inverse direction, and a recording device whose clip box and saved states
 * depend on the same mapping.
 */
#include "TxDeviceMapping.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "TxTestGraphics.h"

namespace {

struct MappingCase {
    const char* what;
    TxMapMode mode;
    double zoom;  // > 0: set as a zoom in place of the mode and extents
    TxPlatformPoint windowExtent;
    TxPlatformPoint viewportExtent;
    TxPlatformPoint windowOrigin;
    TxPlatformPoint viewportOrigin;
    TxPlatformPoint logical;
    TxPlatformPoint device;
};

// A zoom takes the place of mode and extents, so zoom rows leave their extents empty and the mode
// they name is not applied. The origins are set in both branches because they combine with a zoom
// as well.
TxDeviceMapping MappingOf(const MappingCase& c) {
    TxDeviceMapping mapping;
    if (c.zoom > 0) {
        mapping.SetScaleFactor(c.zoom);
    } else {
        mapping.SetMode(c.mode);
        mapping.SetWindowExtent(c.windowExtent.x, c.windowExtent.y);
        mapping.SetViewportExtent(c.viewportExtent.x, c.viewportExtent.y);
    }
    mapping.SetWindowOrigin(c.windowOrigin);
    mapping.SetViewportOrigin(c.viewportOrigin);
    return mapping;
}

constexpr TxMapMode kText = TxMapMode::Text;
constexpr TxMapMode kAniso = TxMapMode::Anisotropic;

// Expected points follow (logical - window origin) * viewport extent / window extent + viewport
// origin. In the zoom of 200 row, y is (150 - 100) * 2 + 36 = 136; scaling before taking off the
// window origin would give another result. Where the axes scale alone, x is 5 * 1 / 2 = 2.5, which
// rounds to 3.
const MappingCase kCases[] = {
    {"text mapping is one to one", kText, 0, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {10, 5}, {10, 5}},
    {"text mapping ignores extents", kText, 0, {2, 3}, {7, 9}, {0, 0}, {0, 0}, {10, 5}, {10, 5}},
    {"origins shift without scaling", kText, 0, {1, 1}, {1, 1}, {100, 50}, {20, 10}, {130, 70}, {50, 30}},
    {"a zoom of 150 rounds halves away from zero", kText, 1.5, {}, {}, {0, 0}, {0, 0}, {10, 7}, {15, 11}},
    {"a zoom of 200 after the window origin, before the viewport's", kText, 2.0, {}, {}, {0, 100}, {36, 36},
     {10, 150}, {56, 136}},
    {"a zoom of 50 rounds negative halves away from zero", kText, 0.5, {}, {}, {0, 0}, {0, 0}, {-3, 3}, {-2, 2}},
    {"72 to 96 dots an inch", kAniso, 0, {72, 72}, {96, 96}, {0, 0}, {0, 0}, {36, -9}, {48, -12}},
    {"each axis scales alone", kAniso, 0, {2, 1}, {1, 3}, {0, 0}, {0, 0}, {5, 5}, {3, 15}},
    {"a flipped axis runs up from the viewport origin", kAniso, 0, {1, 1}, {1, -1}, {0, 0}, {0, 100}, {5, 10},
     {5, 90}},
    {"a zero extent counts as one", kAniso, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {4, 6}, {4, 6}},
};

class TxDeviceMappingTable : public testing::TestWithParam<MappingCase> {};

TEST_P(TxDeviceMappingTable, PointsLandOnTheirDevicePixels) {
    const MappingCase& c = GetParam();
    const TxDeviceMapping mapping = MappingOf(c);
    EXPECT_EQ(mapping.LogicalToDevice(c.logical), c.device);
    // The transform a painter is given puts the point there too, unrounded.
    const TxMappingTransform t = mapping.Transform();
    // Rounding moves a coordinate by at most half a pixel, and the tolerance includes exactly 0.5:
    // 7 at a zoom of 1.5 gives 10.5 here against the pixel 11.
    EXPECT_NEAR(c.logical.x * t.scaleX + t.offsetX, c.device.x, 0.5);
    EXPECT_NEAR(c.logical.y * t.scaleY + t.offsetY, c.device.y, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, TxDeviceMappingTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MappingCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so spaces and punctuation are dropped. The
                             // descriptions must still differ after that, since duplicate names
                             // are rejected.
                             std::string name;
                             for (const char* p = info.param.what; *p != 0; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(TxDeviceMapping, ZoomIsKeptToTheWholePercentAndTextMappingEndsIt) {
    TxDeviceMapping mapping;
    EXPECT_EQ(mapping.GetScaleFactor(), 1.0);
    mapping.SetScaleFactor(1.234);
    EXPECT_DOUBLE_EQ(mapping.GetScaleFactor(), 1.23);
    // The zoom is still in force here, so going to text mode counts as a change and puts the
    // factor back to 1. The same call below finds nothing left to change.
    EXPECT_EQ(mapping.SetMode(TxMapMode::Text), TxMappingChange::Changed);
    EXPECT_EQ(mapping.GetScaleFactor(), 1.0);
    EXPECT_EQ(mapping.LogicalToDevice({100, 100}), (TxPlatformPoint{100, 100}));
    EXPECT_EQ(mapping.SetMode(TxMapMode::Text), TxMappingChange::Unchanged);
}

// A device rectangle maps back to the logical one it covers.
TEST(TxDeviceMapping, DeviceRectanglesMapBackToLogicalUnits) {
    TxDeviceMapping zoomed;
    zoomed.SetScaleFactor(2.0);
    zoomed.SetWindowOrigin({0, 100});
    zoomed.SetViewportOrigin({36, 36});
    // The inverse takes off the viewport origin, divides by the zoom and adds the window origin:
    // the bottom is (136 - 36) / 2 + 100 = 150.
    EXPECT_EQ(zoomed.DeviceToLogical({36, 36, 236, 136}), (TxPlatformRect{0, 100, 100, 150}));

    TxDeviceMapping flipped;
    flipped.SetMode(TxMapMode::Anisotropic);
    flipped.SetViewportExtent(1, -1);
    flipped.SetViewportOrigin({0, 100});
    // With y flipped, device 0 maps to 100 and device 20 to 80. The edges are swapped so that the
    // top stays the smaller value.
    EXPECT_EQ(flipped.DeviceToLogical({0, 0, 10, 20}), (TxPlatformRect{0, 80, 10, 100}));
}

// The recording device answers through the shared mapping: its clip box is
// in logical units, and restoring a saved state brings its mapping back.
TEST(TxDeviceMapping, TheRecordingDeviceMapsThroughIt) {
    TxTestPlatform platform;
    TxTestContext context(platform, "mapped");
    const TxRegion clip{{100, 100, 300, 200}};
    context.SelectClip(&clip);
    const int32_t saved = context.SaveState();
    context.SetMapMode(TxMapMode::Anisotropic);
    context.SetWindowExtent(100, 100);
    context.SetViewportExtent(200, 200);
    context.SetViewportOrigin({100, 100});
    EXPECT_EQ(context.LogicalToDevice({10, 20}), (TxPlatformPoint{120, 140}));
    // The clip was selected under the text mapping and keeps its device pixels when the mapping
    // changes. Device x from 100 to 300 reads as (100 - 100) / 2 = 0 to (300 - 100) / 2 = 100.
    EXPECT_EQ(context.GetClipBox(), (TxPlatformRect{0, 0, 100, 50}));
    const TxRegion empty;
    context.SelectClip(&empty);
    EXPECT_EQ(context.GetClipBox(), TxPlatformRect{}) << "an empty clip leaves nothing to draw";

    ASSERT_TRUE(context.RestoreState(saved));
    EXPECT_EQ(context.GetMapMode(), TxMapMode::Text);
    EXPECT_EQ(context.LogicalToDevice({10, 20}), (TxPlatformPoint{10, 20}));
    // The state was saved before the empty clip was selected, so restoring brings back the first
    // clip along with the mapping.
    EXPECT_EQ(context.GetClipBox(), (TxPlatformRect{100, 100, 300, 200}));
    EXPECT_FALSE(context.RestoreState(saved)) << "a restored state is dropped";
}

}  // namespace
