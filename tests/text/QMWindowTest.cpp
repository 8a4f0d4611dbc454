/*
 * Checks how a window's placement is written to a stream and read back, and how windows are
 * numbered. A recording window supplies the state that goes into the bytes and, on reading, takes
 * the frame and show state through its setters. The byte strings pin the stored layout, so a
 * change of field order or width fails here.
 */
#include "QMWindow.h"

#include <gtest/gtest.h>

#include "QMTestSupport.h"
#include "TextTestSupport.h"

using qmtest::Hex;
using qmtest::ToHex;
using texttest::BytesOf;
using texttest::ReadFrom;

namespace {

// A window that remembers what it was told, as the platform frame does.
class RecordingWindow : public QMNullWindow {
public:
    void SetRect(const QMRect& rect) override { fRect = rect; ++fCalls; }
    void SetShowState(int32_t state) override { fShow = state; ++fCalls; }
    QMWindowState GetState() const override { return QMWindowState::QMWindowStateWithValues(fShow, fRect, true); }
    int32_t GetShowState() const override { return fShow; }

    // Four different non-zero values, so a frame left alone can be told from one overwritten with
    // zeros.
    QMRect fRect{1, 2, 3, 4};
    int32_t fShow = kQMShowNormal;
    int fCalls = 0;
};

TEST(QMWindowTest, TheNullWindowWritesAnEmptyPlacement) {
    const QMNullWindow window;
    // A record of 18 bytes: left, top, right, bottom, show state 3, false.
    EXPECT_EQ(ToHex(BytesOf(window)),
              ToHex(Hex("00000016 00000000 00000000 00000000 00000000 00000003 0000")));
}

// The frame is stored as edges, not as a size: 100 + 640 gives right 740 (2e4), and 50 + 480 gives
// bottom 530 (212).
TEST(QMWindowTest, AMaximisedPlacementComesBack) {
    RecordingWindow source;
    source.fRect = QMRect(100, 50, 640, 480);
    source.fShow = kQMShowMaximized;
    const std::string bytes = BytesOf(source);
    // left 100, top 50, right 740, bottom 530, maximised, from a window.
    EXPECT_EQ(ToHex(bytes), ToHex(Hex("00000016 00000064 00000032 000002e4 00000212 00000001 0001")));

    RecordingWindow target;
    ReadFrom(bytes, target);
    EXPECT_EQ(target.fRect, QMRect(100, 50, 640, 480));
    EXPECT_EQ(target.GetState().GetShowState(), kQMShowMaximized);
    EXPECT_TRUE(target.GetState().IsFromWindow());
}

TEST(QMWindowTest, APlacementWithoutShowStateChangesNothing) {
    RecordingWindow target;
    ReadFrom(BytesOf(QMNullWindow()), target);
    EXPECT_EQ(target.fCalls, 0);
    EXPECT_EQ(target.fRect, QMRect(1, 2, 3, 4));
}

TEST(QMWindowTest, WindowsAreNumberedOneAfterAnother) {
    const QMNullWindow first;
    const RecordingWindow second;
    // Holds only while no other window is created between these two.
    EXPECT_EQ(second.GetID(), first.GetID() + 1);
    EXPECT_GE(first.GetID(), 1);
    const QMWindowState none = first.MakeDefaultState();
    EXPECT_EQ(none.GetShowState(), kQMShowNoPlacement);
    EXPECT_FALSE(none.IsFromWindow());
}

}  // namespace
