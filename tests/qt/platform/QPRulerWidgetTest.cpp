/*
 * Checks a ruler widget both by the pixels it paints and by what it writes back to its client. The
 * fixture joins the widget to a FakeClient whose public fields stand in for a text window's state;
 * the widget reaches them through the client interface, while the tests set or read them directly.
 * One test grabs an image and compares single pixels, another sends mouse events and then looks at
 * the tabs, the guide line and a new image. At 100 percent zoom with no scroll offset one pixel is
 * one point, so 72 pixels make an inch.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <vector>

#include "QMColor.h"
#include "QMNotificationCenter.h"
#include "QPRulerWidget.h"

namespace {

// A text window's answers: letter paper at 100 %, first line at 1.5
// inches, left indent at 1, right at 6, one left tab at 2.
class FakeClient : public QMRulerClient {
public:
    // The first-line indent counts from the left indent: 72 + 36 puts its marker at 108, which is
    // 1.5 inches.
    FakeClient() { desc = QMParagraphDesc::QMParagraphDescWithIndents(36, 72, 432); }
    int32_t GetZoomPercent() override { return 100; }
    QMParagraphDesc GetParagraphSpec(const QMRangeSpec&) override { return desc; }
    void SetParagraphDesc(const QMParagraphDesc&, const QMRangeSpec&) override {}
    QMRect GetPageRect() override { return QMRect(0, 0, 612, 792); }
    std::vector<QMTabStop> GetTabStops(const QMRangeSpec&) override { return tabs; }
    void SetTabStop(const QMTabStop& stop, const QMRangeSpec&) override {
        // A stop replaces the one at its own position, and kind 0 only removes. A drag from 144 to
        // 216 therefore leaves one tab only if the widget also clears 144.
        std::erase_if(tabs, [&](const QMTabStop& t) { return t.position == stop.position; });
        if (stop.kind != 0) tabs.push_back(stop);
    }
    double GetDefaultTabSpacing(const QMRangeSpec&) override { return 0.5; }
    QMPoint GetScrollOffset() override { return QMPoint(); }
    void ShowGuideLine(int32_t x) override { guide = x; }
    void HideGuideLine() override { guide = -1; }
    void OpenRulerDialog(QMRulerDialog) override {}
    bool HasFocus() override { return false; }
    bool IsLocked() override { return locked; }
    QMUndoable* GetUndoable() override { return nullptr; }
    const void* GetNotificationSender() override { return this; }

    QMParagraphDesc desc;
    std::vector<QMTabStop> tabs{QMTabStop{144, 1, true}};
    // -1 stands for a hidden guide line.
    int32_t guide = -1;
    bool locked = false;
};

QRgb Rgb(const QMColor& color) {
    // The colour's channels are 16 bits wide; rgb() brings them down to the opaque 8-bit form that
    // pixel() returns.
    return QColor::fromRgba64(quint16(color.GetRed()), quint16(color.GetGreen()), quint16(color.GetBlue())).rgb();
}

class QPRulerWidgetTest : public ::testing::Test {
protected:
    QPRulerWidgetTest() {
        widget.resize(800, 25);
        widget.SetClient(&client, true);
        widget.show();
    }
    QImage Image() { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Declared before the widget, which keeps its address, so that it is destroyed after it.
    FakeClient client;
    QPRulerWidget widget;
};

TEST_F(QPRulerWidgetTest, MarkersAndTabsPaintWhereTheRulerPlacesThem) {
    const QImage image = Image();
    const QRgb marker = Rgb(QMColor::ButtonShadowColor());
    struct Case {
        const char* name;
        int32_t x, y;
        QRgb color;
    };
    const Case cases[] = {
        {"left marker's box at 1 inch", 72, 22, marker},
        {"left marker's triangle", 72, 17, marker},
        {"first-line marker at 1.5 inches", 108, 3, marker},
        {"right marker at 6 inches", 432, 17, marker},
        {"left tab's foot at 2 inches", 145, 18, Rgb(QMColor::WindowTextColor())},
    };
    for (const Case& c : cases) EXPECT_EQ(image.pixel(c.x, c.y), c.color) << c.name;
    EXPECT_NE(image.pixel(90, 22), marker) << "beside the left marker's box";
    EXPECT_NE(image.pixel(432, 3), marker) << "above the right marker";
    EXPECT_NE(image.pixel(160, 18), Rgb(QMColor::WindowTextColor())) << "beside the tab";
}

TEST_F(QPRulerWidgetTest, ARealMouseDragMovesTheTabAndItsPixels) {
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(144, 16));
    // In a move event no button changes, so the button is NoButton, while the held left button is
    // given in the buttons state.
    QMouseEvent move(QEvent::MouseMove, QPointF(216, 16), widget.mapToGlobal(QPointF(216, 16)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    EXPECT_EQ(client.guide, 216) << "the guide line follows the drag";
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(216, 16));
    ASSERT_EQ(client.tabs.size(), 1u);
    EXPECT_EQ(client.tabs[0].position, 216);
    EXPECT_EQ(client.guide, -1);

    const QImage image = Image();
    // The foot is sampled one pixel right of the stop, 217 for 216, as 145 was for 144.
    EXPECT_EQ(image.pixel(217, 18), Rgb(QMColor::WindowTextColor()));
    EXPECT_NE(image.pixel(145, 18), Rgb(QMColor::WindowTextColor()));
}

TEST_F(QPRulerWidgetTest, ALockedClientTakesNoMouseInput) {
    client.locked = true;
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(144, 16));
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(216, 16));
    EXPECT_EQ(client.tabs[0].position, 144);
}

}  // namespace
