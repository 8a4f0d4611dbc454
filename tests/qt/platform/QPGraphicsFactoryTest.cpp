// The graphics factory, offscreen drawing, the note-flag images and the
// installed fonts over Qt, checked on real images and against fontconfig.

#include "QPGraphicsFactory.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "CommandOutput.h"
#include "QMCodePage.h"
#include "QMFontTable.h"
#include "QMGraphics.h"
#include "QMOffscreenDrawer.h"
#include "QPGraphicsImp.h"
#include "QPImageFactory.h"
#include "QPInstalledFonts.h"

namespace {

// Colour components run from 0 to 65535, not to 255.
const QMColor kFactoryInk(0, 0, 0);

// The program's graphics factories while it lives.
class QtFactories {
public:
    // The three instances are shared by the whole process, so each test that needs them builds
    // this object first and the destructor takes them down again, last set first. Nothing made
    // through them should outlive the test's own scope.
    QtFactories() {
        QMGraphicsFactory::SetInstance(new QPGraphicsFactory);
        QMOffscreenGraphicsFactory::SetInstance(new QPOffscreenGraphicsFactory);
        QPImageFactory::SetInstance(new QPImageFactoryImp);
    }
    ~QtFactories() {
        QPImageFactory::DestroyInstance();
        QMOffscreenGraphicsFactory::DestroyInstance();
        QMGraphicsFactory::DestroyInstance();
    }
};

// A picture with lines, a filled shape, an outline and a word.
void DrawSamplePicture(QMGraphics& graphics) {
    graphics.FillRect(QMRect(5, 5, 60, 30), QMColor(60000, 50000, 20000));
    graphics.DrawLine(QMPoint(3, 50), QMPoint(90, 70), QMPen(2, 2, kFactoryInk, 0));
    // This outline overlaps the filled rectangle in rows 20 to 34, so a surface that drew the
    // calls in another order, or filled the outline, would give other pixels.
    graphics.DrawRect(QMRect(20, 20, 40, 25), QMPen(kFactoryInk, 0), QMBrush(true, 0));
    graphics.DrawEllipse(QMRect(70, 10, 30, 20), QMPen(kFactoryInk, 0), QMBrush(QMColor(0, 0, 65535), 0));
    graphics.DrawTextAt("INT. HOUSE", QMPoint(8, 90), QMFontSpec("Courier Prime", 12, 1, kFactoryInk, kFactoryInk, 0, 0));
}

// The ground is off-white on purpose: a buffer that started out plain white and was copied over
// the target whole would differ from direct drawing in all the untouched pixels.
QImage OffscreenGround() {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 240));
    return image;
}

TEST(QPGraphicsFactory, AnOffscreenDrawingLandsAsDrawingDirectlyWould) {
    QtFactories factories;
    // At 150 percent the word's y of 90 becomes 135, past the image's 120 rows, so that pass also
    // compares a picture that does not fit its target.
    for (int32_t zoom : {150, 100, 50}) {
        QImage direct = OffscreenGround(), buffered = OffscreenGround();
        {
            // The block ends the painter before the two images are compared.
            QPainter painter(&direct);
            QMGraphics target(std::make_shared<QPGraphicsImp>(&painter));
            target.SetZoomPercent(zoom);
            DrawSamplePicture(target);
        }
        {
            QPainter painter(&buffered);
            QMGraphics target(std::make_shared<QPGraphicsImp>(&painter));
            target.SetZoomPercent(zoom);
            {
                // The drawer sits in a block of its own because its release puts the buffered
                // picture on the target. It must go while the target and its painter are still
                // alive.
                QMOffscreenDrawer drawer(target);
                EXPECT_NE(drawer.GetGraphics().GetImp(), target.GetImp());
                // The buffer takes over the target's zoom, so the same coordinates mean the same
                // pixels on both: the 60-wide rectangle is 90 pixels at 150 percent.
                EXPECT_EQ(drawer.GetGraphics().GetZoomPercent(), zoom);
                DrawSamplePicture(drawer.GetGraphics());
                // Nothing reaches the target before the drawer is released.
                EXPECT_EQ(buffered, OffscreenGround());
            }
        }
        EXPECT_EQ(buffered, direct) << "zoom " << zoom;
    }
}

TEST(QPGraphicsFactory, CreateOffscreenMapsTheRectangleIntoTheBitmap) {
    QtFactories factories;
    std::unique_ptr<QMGraphics> offscreen = QMGraphics::CreateOffscreen(QMRect(100, 200, 30, 20));
    ASSERT_NE(offscreen, nullptr);
    EXPECT_EQ(offscreen->GetBounds(), QMRect(100, 200, 30, 20));
    // Drawing keeps the caller's coordinates, and the surface subtracts the rectangle's corner:
    // 110 - 100 = 10 and 205 - 200 = 5. Four columns wide, the fill covers columns 10 to 13, so
    // column 14 still shows the bitmap's white ground.
    offscreen->FillRect(QMRect(110, 205, 4, 3), kFactoryInk);
    const QImage* bitmap = dynamic_cast<QPGraphicsImp*>(offscreen->GetImp())->GetBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->size(), QSize(30, 20));
    EXPECT_EQ(bitmap->pixelColor(10, 5), QColor(Qt::black));
    EXPECT_EQ(bitmap->pixelColor(14, 5), QColor(Qt::white));
    // A rectangle without width gives null and no empty surface, so callers have to check the
    // pointer.
    EXPECT_EQ(QMGraphics::CreateOffscreen(QMRect(0, 0, 0, 10)), nullptr);
}

TEST(QPGraphicsFactory, OneOffscreenScreenIsTheOnlyMonitor) {
    QtFactories factories;
    EXPECT_EQ(QMGraphics::GetMonitorCount(), 1);
    EXPECT_EQ(QMGraphics::GetMonitorRect(0, true), QMGraphics::GetScreenWorkArea(QMRect()));
    // An index past the last monitor answers an empty rectangle.
    EXPECT_EQ(QMGraphics::GetMonitorRect(1, false), QMRect());
    // A rectangle far off the screen still gets the work area of the one monitor there is.
    EXPECT_EQ(QMGraphics::FindMonitorWorkArea(QMRect(50000, 10, 100, 100)), QMGraphics::GetMonitorRect(0, true));
    const QMFontSpec font("Courier Prime", 12, 0, kFactoryInk, kFactoryInk, 0, 0);
    const QMFontMetrics metrics = QMGraphics::GetScreenFontMetrics(font);
    EXPECT_GT(metrics.GetHeight(), 10);
    EXPECT_EQ(QMGraphics::GetLineHeightAtResolution(font, kQPScreenDotsPerInch), metrics.GetHeight());
    EXPECT_EQ(QMGraphics::GetLineHeightAtResolution(font, 2 * kQPScreenDotsPerInch), 2 * metrics.GetHeight());
    // Courier at 12 points is 10 characters an inch: 7.2 points each.
    EXPECT_EQ(QMGraphics::MeasureTextOnScreen("0123456789", font).x, 72);
}

TEST(QPGraphicsFactory, ANoteFlagPaintsOnlyTheFlag) {
    QtFactories factories;
    const QPImageFactory* images = QPImageFactory::Instance();
    // An index outside the images, past the end or negative, answers null.
    EXPECT_EQ(images->GetBitmap(8), nullptr);
    EXPECT_EQ(images->GetBitmap(-1), nullptr);
    ASSERT_NE(images->GetBitmap(0), nullptr);
    EXPECT_EQ(images->GetBitmap(0)->size(), QSize(39, 39));

    const QColor ground(40, 160, 60);
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(ground);
    {
        QPainter painter(&image);
        QMGraphics graphics(std::make_shared<QPGraphicsImp>(&painter));
        // The 39-pixel image is shrunk to 12 by 12 here. The next call uses an index without an
        // image and must leave the picture alone, although its rectangle covers everything.
        graphics.DrawImage(1, QMRect(9, 9, 12, 12));
        graphics.DrawImage(9, QMRect(0, 0, 30, 30));
    }
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool inRect = QRect(9, 9, 12, 12).contains(x, y);
            // Each pixel must be exactly the flag's red or exactly the ground. An edge blended by
            // smooth scaling, or a painted background around the flag, therefore fails.
            if (pixel == QColor(254, 25, 19) && inRect) ++red;
            else EXPECT_EQ(pixel, ground) << x << "," << y;
        }
    // The flag's pole and pennant, not the whole square.
    EXPECT_GT(red, 12);
    // The whole rectangle would be 144 red pixels, and a lone pole much fewer, so the two limits
    // tell a flag's shape from both.
    EXPECT_LT(red, 100);
}

TEST(QPGraphicsFactory, EveryFamilyFontconfigListsIsInstalledByItsExactName) {
    const std::string listed = CommandOutput("fc-list : family");
    ASSERT_FALSE(listed.empty());
    // A font with several family names lists them with commas; a comma or
    // dash inside a name comes escaped.
    std::set<std::string> families;
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
        std::string name;
        for (size_t i = 0; i < line.size(); ++i) {
            // The character after a backslash is taken as it is, so a line reading A\-B,C gives
            // the two names A-B and C.
            if (line[i] == '\\' && i + 1 < line.size()) {
                name += line[++i];
            } else if (line[i] == ',') {
                families.insert(name);
                name.clear();
            } else {
                name += line[i];
            }
        }
        // The last name on a line has no comma after it and is added here.
        if (!name.empty()) families.insert(name);
    }
    ASSERT_FALSE(families.empty());
    // The table holds names in the program's code page, while fontconfig answers in UTF-8, so each
    // name is converted before it is looked up.
    const QMFontTable table(QPInstalledFontFamilies());
    for (const std::string& family : families) {
        const std::string name = QMCodePage::FromUTF8(family);
        EXPECT_TRUE(table.HasFont(name)) << name;
        const std::string lower = QMCodePage::FromUTF8(QString::fromStdString(family).toLower().toStdString());
        // The lower-case spelling must be unknown, unless fontconfig itself lists a family spelled
        // that way, as it does for a name without capitals.
        if (!families.count(QString::fromStdString(family).toLower().toStdString())) {
            EXPECT_FALSE(table.HasFont(lower)) << lower;
        }
    }
    EXPECT_TRUE(table.HasFont("Courier Prime"));
    EXPECT_FALSE(table.HasFont("courier prime"));
}

}  // namespace
