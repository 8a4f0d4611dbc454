// The drawing facade over a recording surface: what reaches the surface,
// what the facade answers itself, and the choice of a monitor among the
// work areas a fake graphics factory reports.

#include "QMGraphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMException.h"
#include "QMGraphicsFactory.h"
#include "QMRegion.h"
#include "QMShape.h"

namespace {

class RecordingSurface : public QMNullGraphicsImp {
public:
    using QMNullGraphicsImp::DrawLines;
    // The size depends on the text's length alone, 7 across for each character and 12 high, so
    // expected values can be worked out by hand: the 10 characters of "Int. house" give (70, 12).
    QMPoint MeasureText(const std::string& text, const QMFontSpec&) override {
        measured.push_back(text);
        return QMPoint(int32_t(text.size()) * 7, 12);
    }
    QMPoint MeasureWrappedText(const std::string& text, const QMFontSpec&, const QMRect&) override {
        measured.push_back(text);
        return QMPoint(1, 1);
    }
    // Both lists grow by one entry for each call, so the entry at an index in one belongs to the
    // same line as that index in the other.
    void DrawLine(const QMPoint& from, const QMPoint& to, const QMPen& pen) override {
        lines.push_back({from, to});
        widths.push_back(pen.GetWidth());
    }
    // Only the bounds are kept: a gap inside a region does not show in what a test compares.
    void DrawRegion(const QMRegion& region, const QMPen&, const QMBrush&) override {
        regions.push_back(region.GetBounds());
    }
    int32_t GetZoomPercent() const override { return zoom; }
    void SetZoomPercent(int32_t percent) override { zoom = percent; }

    std::vector<std::string> measured;
    QMLineList lines;
    std::vector<int32_t> widths;
    std::vector<QMRect> regions;
    int32_t zoom = 100;
};

// Tests vary the style bits only; the other font settings stay fixed so that they cannot explain a
// difference.
QMFontSpec Font(int32_t style) { return QMFontSpec("Courier", 12, style, QMColor(), QMColor(), 0, 0); }

TEST(QMGraphicsFacade, MeasuresTheTextItsCaseStyleShows) {
    auto surface = std::make_shared<RecordingSurface>();
    QMGraphics graphics(surface);
    EXPECT_EQ(graphics.MeasureText("", Font(0)), QMPoint(0, 0));
    EXPECT_EQ(graphics.MeasureWrappedText("", Font(0), QMRect(0, 0, 50, 50)), QMPoint(0, 0));
    EXPECT_TRUE(surface->measured.empty()) << "an empty text never reaches the surface";
    // Upper and lower case have the same length, so the size (70, 12) cannot show which text was
    // measured. The list compared at the end of the test does that.
    EXPECT_EQ(graphics.MeasureText("Int. house", Font(0x8000)), QMPoint(70, 12));
    graphics.MeasureWrappedText("Int. HOUSE", Font(0x10000), QMRect(0, 0, 50, 50));
    graphics.MeasureText("Int. house", Font(0));
    // Three entries for five calls: the two empty texts left none. Style 0x8000 sent capitals,
    // 0x10000 small letters, and 0 the text as written.
    EXPECT_EQ(surface->measured, (std::vector<std::string>{"INT. HOUSE", "int. house", "Int. house"}));
}

TEST(QMGraphicsFacade, CopiesShareTheSurfaceAndItsZoom) {
    auto surface = std::make_shared<RecordingSurface>();
    QMGraphics one(surface);
    QMGraphics two = one;
    // The zoom is kept in the surface, and copying a facade copies the shared pointer, so a value
    // set through one copy is read through the other.
    one.SetZoomPercent(150);
    EXPECT_EQ(two.GetZoomPercent(), 150);
    EXPECT_EQ(two.GetImp(), surface.get());
}

TEST(QMGraphicsFacade, LinesGoSegmentBySegmentAndShapesAsOneRegion) {
    auto surface = std::make_shared<RecordingSurface>();
    QMGraphics graphics(surface);
    // Three points make two segments, the middle point ending the first and starting the second.
    // The pen goes along with each segment, hence the width 3 twice.
    graphics.DrawLines(QMPolylineSegments({{0, 0}, {5, 0}, {5, 5}}), QMPen(3, 3, QMColor(), 0));
    EXPECT_EQ(surface->lines, (QMLineList{{{0, 0}, {5, 0}}, {{5, 0}, {5, 5}}}));
    EXPECT_EQ(surface->widths, (std::vector<int32_t>{3, 3}));
    QMShape shape;
    shape.fStacking = false;
    shape.AddRect(QMRect(0, 0, 10, 10));
    shape.AddRect(QMRect(20, 0, 10, 30));
    graphics.DrawShape(shape, QMPen(QMColor(), 0), QMBrush(QMColor(), 0));
    // A single entry shows that the rectangles were not drawn one by one. Its bounds enclose both:
    // the second reaches 20 + 10 = 30 across and 30 down.
    EXPECT_EQ(surface->regions, (std::vector<QMRect>{QMRect(0, 0, 30, 30)}));
}

TEST(QMGraphicsFacade, WithoutASurfaceEveryOperationFailsClearly) {
    // Building the facade on a null surface succeeds; the exception comes only when an operation
    // needs the surface.
    QMGraphics empty(nullptr);
    try {
        empty.FillRect(QMRect(0, 0, 1, 1), QMColor());
        FAIL() << "no exception";
    } catch (const QMException& e) {
        // The message has to name the operation, so that a report tells which call lacked its
        // surface.
        EXPECT_NE(e.GetMessage().find("FillRect"), std::string::npos) << e.GetMessage();
    }
    EXPECT_THROW(empty.GetZoomPercent(), QMException);
    // An empty text is (0, 0) before the surface is looked at.
    EXPECT_EQ(empty.MeasureText("", Font(0)), QMPoint());
    EXPECT_THROW(empty.MeasureText("x", Font(0)), QMException);
    // Without a graphics factory no surface is made, and so no offscreen.
    QMGraphics made;
    EXPECT_EQ(made.GetImp(), nullptr);
    EXPECT_EQ(QMGraphics::CreateOffscreen(QMRect(0, 0, 10, 10)), nullptr);
}

TEST(QMGraphicsFacade, BlendingIsNotOffered) {
    // A surface is present here, so the exception cannot be the one for a missing surface.
    QMGraphics graphics(std::make_shared<QMNullGraphicsImp>());
    EXPECT_THROW(graphics.BlendGraphic(QMRect(), QMColor(), QMColor()), QMUnimplementedException);
}

// A factory that reports the monitors given.
class MonitorFactory : public QMNullGraphicsFactory {
public:
    explicit MonitorFactory(std::vector<QMRect> monitors) : fMonitors(std::move(monitors)) {}
    int32_t GetMonitorCount() override { return int32_t(fMonitors.size()); }
    // The flag is ignored, so a monitor's work area equals its whole area. An index out of range
    // gives an empty rectangle.
    QMRect GetMonitorRect(int32_t index, bool) override {
        return index >= 0 && index < GetMonitorCount() ? fMonitors[size_t(index)] : QMRect();
    }

private:
    std::vector<QMRect> fMonitors;
};

TEST(QMGraphicsFacade, AFloatingWindowGoesToTheMonitorThatShouldHoldIt) {
    // The areas share edges without overlapping: x runs 0 to 1000 on the left and 1000 to 2000 on
    // the right, and the one below covers y 800 to 1600.
    const QMRect left(0, 0, 1000, 800), right(1000, 0, 1000, 800), below(0, 800, 1000, 800);
    // The larger overlap wins: a window at x 900, 300 wide, covers 100 of the left monitor and 200
    // of the right. With 100 on each, the first listed is taken. Without overlap the nearest wins:
    // (1500, 1700) lies 500 across and 100 down from the corner of the lower monitor, but 900 down
    // from that of the left one.
    const struct {
        const char* what;
        std::vector<QMRect> monitors;
        QMRect window;
        QMRect expected;
    } cases[] = {
        {"more on the right", {left, right}, QMRect(900, 100, 300, 200), right},
        {"more on the left", {left, right}, QMRect(800, 100, 300, 200), left},
        {"half on each: the first", {left, right}, QMRect(900, 100, 200, 200), left},
        {"off to the right of one", {left}, QMRect(3000, 100, 300, 200), left},
        {"beside the second, in line", {left, right}, QMRect(2500, 100, 300, 200), right},
        {"below the first, in line", {left, right}, QMRect(100, 1000, 300, 200), left},
        {"nearest out of line", {left, below}, QMRect(1500, 1700, 100, 100), below},
        {"no monitors", {}, QMRect(10, 10, 100, 100), QMRect()},
    };
    for (const auto& c : cases) {
        QMGraphicsFactory::SetInstance(new MonitorFactory(c.monitors));
        // This must not become an ASSERT, which would return before DestroyInstance and leave the
        // fake installed for the tests that follow.
        EXPECT_EQ(QMGraphics::FindMonitorWorkArea(c.window), c.expected) << c.what;
        QMGraphicsFactory::DestroyInstance();
    }
}

TEST(QMGraphicsFacade, ScreenQuestionsWithoutAFactoryAnswerZero) {
    // The answers below hold only with no factory installed, so the test stops here if an earlier
    // one left its own behind.
    ASSERT_EQ(QMGraphicsFactory::Instance(), nullptr);
    EXPECT_EQ(QMGraphics::GetMonitorCount(), 0);
    EXPECT_EQ(QMGraphics::GetScreenWorkArea(QMRect()), QMRect());
    EXPECT_EQ(QMGraphics::MeasureTextOnScreen("text", Font(0)), QMPoint());
    // The text comes back whole despite the width of 10, yet in capitals: applying the case style
    // needs no factory.
    EXPECT_EQ(QMGraphics::TruncateTextOnScreen("shout", 10, Font(0x8000), false), "SHOUT");
}

}  // namespace
