#include "QMTxGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "QMTxEngine.h"
#include "QMTxFactory.h"
#include "QMTxText.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxDocumentAreas.h"
#include "TxForeignDC.h"
#include "TxGeometry.h"
#include "TxTestGraphics.h"

namespace {

// A surface over a test context of its own that draws engine documents by
// asking the engine to draw, as a platform's surface does, and notes the
// context the document drew into and the surface's zoom meanwhile.
class EngineSurface : public QMGraphicsImp, public QMTxGraphicsImp {
public:
    explicit EngineSurface(TxTestPlatform& platform) : context(platform, "surface") {}

    void FillRect(const QMRect&, const QMColor&) override {}
    QMPoint MeasureText(const std::string&, const QMFontSpec&) override { return QMPoint(); }
    void DrawRotatedText(const std::string&, const QMFontSpec&, const QMRect&, int32_t) override {}
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}
    int32_t GetZoomPercent() const override { return zoom; }
    void SetZoomPercent(int32_t percent) override { zoom = percent; }
    TxGraphicsContext* GetEngineContext() const override { return lend ? &context : nullptr; }

    void DrawDocument(TxDocRef document, const QMRect& rect) override {
        drawnInto = TxGetDocumentDC(document);
        TxReleaseDocumentDC(document);
        drawnRect = rect;
        // The engine resets the context's mapping as it likes.
        zoom = 100;
        TxDrawDocumentInRect(document, TxRect{rect.y, rect.x, rect.y + rect.height, rect.x + rect.width},
                             kTxDrawDirectNoErase);
    }

    mutable TxTestContext context;
    bool lend = true;
    int32_t zoom = 150;
    TxGraphicsContext* drawnInto = nullptr;
    QMRect drawnRect;
};

class QMTxGraphicsTest : public testing::Test {
protected:
    QMTxGraphicsTest() {
        // A page as wide as the surface, so the word stays on one line.
        const TxRect page{0, 0, 100, 300}, visible{0, 0, 100, 300};
        TxSetAreaRects(text.GetEngineDocument(), &page, &visible);
        TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>("Hello"), 5, 0, kTxInsertBulk, 0, 0);
        platform->Log().clear();
    }
    std::vector<std::string> TextDrawnOn(const std::string& context) {
        std::vector<std::string> drawn;
        for (const std::string& entry : platform->Log())
            if (entry.rfind("[" + context + "] ", 0) == 0 && entry.find("TextOut") != std::string::npos &&
                entry.find("Hello") != std::string::npos)
                drawn.push_back(entry);
        return drawn;
    }

    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMTxText text{nullptr, nullptr};
};

TEST_F(QMTxGraphicsTest, EngineTextIsDrawnIntoTheSurfacesContextAndTheDocumentGetsItsOwnBack) {
    auto surface = std::make_shared<EngineSurface>(*platform);
    QMTxGraphics graphics(surface);
    const TxDocRef document = text.GetEngineDocument();
    TxGraphicsContext* own = TxGetDocumentDC(document);
    TxReleaseDocumentDC(document);

    graphics.DrawEngineText(text, QMRect(0, 0, 300, 100));

    EXPECT_EQ(surface->drawnInto, &surface->context);
    EXPECT_EQ(surface->drawnRect, QMRect(0, 0, 300, 100));
    EXPECT_FALSE(TextDrawnOn("surface").empty());
    EXPECT_EQ(surface->zoom, 150);
    EXPECT_EQ(TxGetDocumentDC(document), own);
    TxReleaseDocumentDC(document);
}

TEST_F(QMTxGraphicsTest, SurfacesThatCannotDrawEngineTextDrawNothing) {
    // A plain surface, even one with an engine context.
    class PlainSurface : public QMGraphicsImp {
    public:
        explicit PlainSurface(TxTestPlatform& platform) : context(platform, "plain") {}
        void FillRect(const QMRect&, const QMColor&) override {}
        QMPoint MeasureText(const std::string&, const QMFontSpec&) override { return QMPoint(); }
        void DrawRotatedText(const std::string&, const QMFontSpec&, const QMRect&, int32_t) override {}
        void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}
        TxGraphicsContext* GetEngineContext() const override { return &context; }
        mutable TxTestContext context;
    };
    QMGraphics plain(std::make_shared<PlainSurface>(*platform));
    plain.DrawEngineText(text, QMRect(0, 0, 300, 100));
    EXPECT_TRUE(TextDrawnOn("plain").empty());

    // The null factory's surface draws nothing and measures empty.
    QMNullTxFactory factory;
    QMTxGraphics null(factory.CreateGraphics(text.GetEngineDocument()));
    null.DrawEngineText(text, QMRect(0, 0, 300, 100));
    EXPECT_EQ(null.MeasureText("Hello", QMFontSpec("Courier", 12, 0, QMColor(), QMColor(), 0, 0)), QMPoint());
}

// A surface that maps its context by its zoom, as the platform's does, and
// draws engine documents as the platform's surface does.
class ZoomedSurface : public QMGraphicsImp, public QMTxGraphicsImp {
public:
    ZoomedSurface(TxTestPlatform& platform, int32_t percent) : platform(platform), context(platform, "zoomed") {
        SetZoomPercent(percent);
    }

    void FillRect(const QMRect&, const QMColor&) override {}
    QMPoint MeasureText(const std::string&, const QMFontSpec&) override { return QMPoint(); }
    void DrawRotatedText(const std::string&, const QMFontSpec&, const QMRect&, int32_t) override {}
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}
    int32_t GetZoomPercent() const override { return zoom; }
    void SetZoomPercent(int32_t percent) override {
        zoom = percent;
        context.SetMapMode(TxMapMode::Anisotropic);
        context.SetWindowExtent(100, 100);
        context.SetViewportExtent(percent, percent);
    }
    TxGraphicsContext* GetEngineContext() const override { return &context; }
    void DrawDocument(TxDocRef document, const QMRect& rect) override {
        platform.Log().clear();
        QMDrawDocumentAtContextScale(document, rect);
        // Where the first text drawn lands on the device, through the mapping in force.
        for (const std::string& entry : platform.Log()) {
            int32_t x = 0, y = 0;
            if (std::sscanf(entry.c_str(), "[zoomed] TextOut %d,%d", &x, &y) == 2 ||
                std::sscanf(entry.c_str(), "[zoomed] ExtTextOut %d,%d", &x, &y) == 2) {
                const TxPlatformPoint at = context.LogicalToDevice({x, y});
                drawnAt = {at.x, at.y};
                break;
            }
        }
    }

    TxTestPlatform& platform;
    mutable TxTestContext context;
    int32_t zoom = 100;
    std::optional<QMPoint> drawnAt;
};

// A word lands at its place scaled by the surface's zoom, once, whatever
// the document's own zoom.
TEST_F(QMTxGraphicsTest, TextLandsAtItsPlaceScaledOnceByTheSurfacesZoom) {
    const TxDocRef document = text.GetEngineDocument();
    const TxRect page{20, 10, 120, 310};
    TxSetAreaRects(document, &page, nullptr);
    auto drawnAt = [&](int32_t percent) {
        auto surface = std::make_shared<ZoomedSurface>(*platform, percent);
        QMTxGraphics graphics(surface);
        graphics.DrawEngineText(text, QMRect(0, 0, 600, 400));
        EXPECT_EQ(graphics.GetZoomPercent(), percent) << "the surface keeps its zoom";
        EXPECT_TRUE(surface->drawnAt.has_value()) << percent;
        return surface->drawnAt.value_or(QMPoint());
    };
    const QMPoint unscaled = drawnAt(100);
    ASSERT_EQ(unscaled.x, 10) << "the page's left edge";
    for (int32_t percent : {150, 200}) {
        const QMPoint at = drawnAt(percent);
        EXPECT_NEAR(at.x, unscaled.x * percent / 100, 1) << percent;
        EXPECT_NEAR(at.y, unscaled.y * percent / 100, 1) << percent;
    }
    TxScaling zoomed;
    zoomed.scale = TxMakeScale(200, 100);
    TxSetScaling(document, zoomed, kTxDrawNothing);
    const QMPoint at = drawnAt(150);
    EXPECT_NEAR(at.x, unscaled.x * 3 / 2, 1) << "a zoomed document draws at the surface's zoom";
    EXPECT_NEAR(at.y, unscaled.y * 3 / 2, 1);
    TxScaling after;
    TxGetScaling(document, &after);
    EXPECT_EQ(after, zoomed) << "the document keeps its own zoom";
}

// The text draws itself through a surface of the program's graphics
// factory: the page painted and the words drawn into the surface's
// context, the document's own context given back afterwards.
TEST_F(QMTxGraphicsTest, ATextDrawsItselfThroughTheFactorysSurface) {
    class Factory : public QMTxFactory {
    public:
        explicit Factory(std::shared_ptr<EngineSurface> surface) : surface(std::move(surface)) {}
        std::shared_ptr<QMGraphicsImp> CreateGraphics(TxDocRef) override { return surface; }
        std::shared_ptr<EngineSurface> surface;
    };
    auto surface = std::make_shared<EngineSurface>(*platform);
    QMTxFactory::SetInstance(new Factory(surface));
    const TxDocRef document = text.GetEngineDocument();
    TxGraphicsContext* own = TxGetDocumentDC(document);
    TxReleaseDocumentDC(document);

    QMGraphics made = text.CreateGraphics();
    EXPECT_EQ(made.GetImp(), surface.get());
    text.Redraw();
    // The page is erased on the surface, the lines drawn through a bitmap
    // and copied onto it.
    const std::vector<std::string> filled = platform->LogOf("FillRect");
    EXPECT_NE(std::find(filled.begin(), filled.end(), "[surface] FillRect 0,0,300,100 #ffffff"), filled.end());
    bool wordDrawn = false;
    for (const std::string& entry : platform->LogOf("TextOut")) wordDrawn = wordDrawn || entry.find("Hello") != std::string::npos;
    EXPECT_TRUE(wordDrawn);
    EXPECT_FALSE(platform->LogOf("CopyPixels").empty());
    for (const std::string& entry : platform->LogOf("CopyPixels")) EXPECT_EQ(entry.rfind("[surface] ", 0), 0u) << entry;
    EXPECT_EQ(TxGetDocumentDC(document), own);
    TxReleaseDocumentDC(document);
    QMTxFactory::DestroyInstance();

    // Without a factory the surface draws nothing and measures empty.
    EXPECT_EQ(text.CreateGraphics().MeasureText("Hello", QMFontSpec("Courier", 12, 0, QMColor(), QMColor(), 0, 0)),
              QMPoint());
}

}  // namespace
