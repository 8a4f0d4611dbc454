// A floating palette's window in the running program on the X server:
// where it opens with and without a stored place, that moving it lets
// its contents store the place the next palette opens at, that closing it
// only hides it, that it goes with the main window, and that a palette
// control holding the focus is offered the menu commands first.
// Screenshots: build/screenshots/palette-*.png.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include "QMAppProfile.h"
#include "QMCommandUIObject.h"
#include "QMPreference.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPCommandTarget.h"
#include "QPFloatingPalette.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr const char* kPlaceKey = "Test Palette Frame";
constexpr int32_t kBold = 32909;

// A palette control that takes Bold while it holds the focus.
class FilterField : public QLineEdit, public QPCommandTarget {
public:
    bool OnCommand(int32_t commandID) override {
        if (commandID != kBold) return false;
        ++copies;
        return true;
    }
    bool OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) override {
        if (commandID != kBold) return false;
        item.Enable(true);
        return true;
    }
    int copies = 0;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        QPFloatingPaletteImp::SetCommandRoutingWindow(this);
    }
};

// What a palette holds: a filter field; it stores the palette's place
// whenever it moves or is sized, and hides the palette when closed.
class Contents : public QPFloatingPaletteInterface {
public:
    Contents() : palette(*this) { palette.CreatePalette(kPlaceKey, "Test Palette"); }
    void OnPaletteSize(int32_t, int32_t) override { StorePlace(); }
    void OnPaletteLayout() override {}
    void OnPaletteMove() override { StorePlace(); }
    void OnPaletteClose() override {
        ++closes;
        palette.Hide();
    }
    QWidget* GetPaletteWindow() override { return field; }

    FilterField* field = new FilterField;
    QPFloatingPaletteImp palette;
    int closes = 0;

private:
    void StorePlace() {
        if (!palette.IsVisible()) return;
        QMRect frame;
        palette.GetFrame(frame);
        QMPreference().SetRect(kPlaceKey, frame);
    }
};

QRect Place(const QWidget& window) { return window.geometry(); }

using QPFloatingPaletteTest = ProgramWithAlertsTest;

TEST_F(QPFloatingPaletteTest, APaletteOpensAtTheDefaultPlaceThenWhereItWasMovedAndClosingOnlyHidesIt) {
    auto first = std::make_unique<Contents>();
    first->palette.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first->palette));
    EXPECT_EQ(Place(first->palette), QRect(0, 0, 186, 204));
    EXPECT_TRUE(first->palette.isWindow());
    EXPECT_EQ(first->palette.parentWidget(), &Frame()) << "it floats over the main window";
    EXPECT_FALSE(first->palette.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    SaveScreenshot("palette-default-place.png");

    // Moved and sized on the X server: the contents store the new place.
    const QString id = QString::number(first->palette.winId());
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("windowsize %1 240 300").arg(id), QStringLiteral("windowmove %1 400 150").arg(id)},
                          [&] { return first->palette.size() == QSize(240, 300) && first->palette.x() == 400; }));
    QMRect stored;
    EXPECT_TRUE(WaitFor([&] {
        QMPreference().GetRect(kPlaceKey, stored);
        return stored.x == 400 && stored.width == 240 && stored.height == 300;
    })) << stored.x << "," << stored.y << " " << stored.width << "x" << stored.height;

    // Closing hides it; showing brings back the same window, where it was.
    QWidget* window = &first->palette;
    first->palette.close();
    EXPECT_EQ(first->closes, 1);
    EXPECT_FALSE(first->palette.IsVisible());
    first->palette.Show();
    EXPECT_TRUE(WaitFor([&] { return window->isVisible(); }));
    EXPECT_EQ(Place(first->palette).topLeft(), QPoint(400, stored.y));
    first.reset();

    // The next palette under the key opens at the stored place.
    Contents second;
    second.palette.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second.palette));
    EXPECT_EQ(Place(second.palette), QRect(stored.x, stored.y, stored.width, stored.height));
    SaveScreenshot("palette-stored-place.png");

    // It goes when the main window closes.
    Frame().close();
    EXPECT_TRUE(WaitFor([&] { return !second.palette.isVisible(); }));
}

TEST_F(QPFloatingPaletteTest, APaletteControlHoldingTheFocusIsOfferedTheCommandsFirst) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    Contents contents;
    contents.palette.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&contents.palette));
    // Ctrl+B with the focus in the field: the field takes Bold.
    ASSERT_TRUE(SendWhile(contents.palette, {QStringLiteral("sleep 0.3"), QStringLiteral("key ctrl+b")},
                          [&] { return contents.field->copies == 1; }));
    // Back in the script, Bold is the script's again.
    window->GetTextWindow().activateWindow();
    window->GetTextWindow().setFocus();
    ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
    Frame().DoCommand(kBold);
    EXPECT_EQ(contents.field->copies, 1);
}

// The share of a picture's pixels that are (nearly) black.
double BlackShare(const QImage& image) {
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            black += c.red() < 24 && c.green() < 24 && c.blue() < 24;
        }
    return image.isNull() ? 1.0 : double(black) / (image.width() * image.height());
}

// At the program's first start the navigator opens beside the script;
// the screen where it stands is read back every 100 ms from the moment
// its window is mapped, while the program is still starting: every frame
// shows its contents or the window's background, never a black square.
TEST(QPFloatingPaletteFirstFrame, TheNavigatorShowsItsContentsFromItsFirstFrameAtAFirstStart) {
    QM_NEEDS_X_SERVER();
    // A first start (nothing stored in this test's own settings folder)
    // shows the navigator.
    QMRegistryStore::ResetDefault();
    ASSERT_TRUE(QMAppProfile::WriteString("Settings", "WindowPos", ""));
    // As run.sh starts it: on the sample script.
    TempDir folder;
    const auto sample = folder.Path() / "sample.qmx";
    std::filesystem::copy_file(std::filesystem::path(QM_SOURCE_DATA_DIR) / "sample.qmx", sample);
    std::filesystem::create_directories(QM_BUILD_DIR "/screenshots");
    Program program({QString::fromStdString(sample.string())});
    QString palette;
    ASSERT_TRUE(WaitFor([&] {
        palette = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                           QStringLiteral("^Navigator$")}).section(QLatin1Char('\n'), 0, 0);
        return !palette.isEmpty();
    }, 30000)) << program.Errors();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    QElapsedTimer clock;
    clock.start();
    int frames = 0;
    while (clock.elapsed() < 3000) {
        // Where the window stands now (the program may still place it).
        const QStringList place = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), palette})
                                      .split(QLatin1Char('\n'));
        QMap<QString, int> values;
        for (const QString& line : place) values[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1).toInt();
        const QImage shot =
            screen->grabWindow(0, values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]).toImage();
        if (frames == 0) shot.save(QString::fromLatin1(QM_BUILD_DIR "/screenshots/palette-first-frame.png"));
        EXPECT_LT(BlackShare(shot), 0.25) << "frame " << frames << " at " << clock.elapsed() << " ms";
        ++frames;
        QThread::msleep(100);
    }
    EXPECT_GT(frames, 5);
}

}  // namespace
