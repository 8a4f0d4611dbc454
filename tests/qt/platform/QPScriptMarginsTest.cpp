// A script text's margins drawn by the engine onto the Qt device: the
// pixels of the scene numbers and of a note marker land where the margin
// drawing places them.

#include <QImage>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "QMRevisionView.h"
#include "QMScriptMargins.h"
#include "QMScriptParagraphDraw.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "QPGraphicsContext.h"
#include "QPGraphicsPlatform.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxGraphicsPlatform.h"
#include "NoRevisions.h"

namespace {

// Each channel is a multiple of 257 (137, 87 and 207 times), so it comes down to 8 bits without
// rounding and the test can compare pixels for equality.
constexpr QMColor kPurple(35209, 22359, 53199);

// Scene number "12" on the first paragraph, a purple note on the second.
class NumberedText : public QMTxText, public QMRevisionSource, public QMMarginSource {
public:
    NumberedText() : QMTxText(nullptr, nullptr) {}

    const QMRevisionView& GetRevisionView() const override { return fRevisions; }
    bool IsComparison() const override { return false; }
    int32_t GetPendingRevisionID() const override { return -1; }
    void SetPendingRevisionID(int32_t) override {}
    int32_t GetPageRevisionID(int32_t) const override { return -1; }
    std::optional<QMSceneNumberMargin> GetSceneNumberMargin(int32_t start) override {
        // Paragraphs are known by the offset they start at, so only the first one gets a number.
        if (start != 0) return std::nullopt;
        QMSceneNumberMargin margin;
        margin.text = "12";
        margin.onLeft = margin.onRight = true;
        margin.leftLocation = 54;
        margin.rightLocation = 531;
        return margin;
    }
    // A mark here would fall in the strip from 535 to 612 that the test wants free of dark pixels;
    // GetRevisionMark answers none, so the strip stays empty.
    int32_t GetMarkLocation() const override { return 558; }
    std::optional<std::string> GetRevisionMark(int32_t) const override { return std::nullopt; }
    std::optional<QMMarkMeasure> GetMarkMeasure(int32_t) const override { return std::nullopt; }
    void SetMarkMeasure(int32_t, const QMMarkMeasure&) override {}
    std::optional<int32_t> FindDeletionInRange(int32_t, QMGenericRange<int>) const override { return std::nullopt; }
    bool HasRevisionInRange(int32_t, QMGenericRange<int>) const override { return false; }
    bool AreNotesHidden() const override { return false; }
    std::optional<QMColor> GetFirstNoteColor(int32_t start) const override {
        // "INT." and its return take offsets 0 to 4, so the second paragraph starts at 5. Changing
        // the test's first word means changing this number too.
        return start == 5 ? std::optional<QMColor>(kPurple) : std::nullopt;
    }

private:
    NoRevisions fRevisions;
};

class QPScriptMarginsTest : public testing::Test {
protected:
    QPScriptMarginsTest() {
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&fPlatform);
        // A new QImage holds undefined pixels; the white ground makes every dark or purple pixel
        // found later something that was drawn.
        fImage.fill(Qt::white);
    }
    ~QPScriptMarginsTest() override { TxSetGraphicsPlatform(nullptr); }

    // Pixels in [left, right) x [top, bottom) that pass the test.
    template <class Test>
    int Count(int left, int top, int right, int bottom, Test test) {
        // Drawing the context still holds has to reach the image before its pixels are read.
        fContext.Flush();
        int count = 0;
        // The bounds are cut to the image, since pixelColor is only valid inside it; a rectangle
        // wholly outside counts 0.
        for (int y = std::max(top, 0); y < std::min(bottom, fImage.height()); ++y)
            for (int x = std::max(left, 0); x < std::min(right, fImage.width()); ++x)
                if (test(fImage.pixelColor(x, y))) ++count;
        return count;
    }
    int Dark(int left, int top, int right, int bottom) {
        // Lightness is the mean of the largest and smallest channel. The note's purple gives (207
        // + 87) / 2 = 147, so it does not count as dark and the two kinds of ink are counted
        // apart.
        return Count(left, top, right, bottom, [](const QColor& c) { return c.lightness() < 128; });
    }

    QPGraphicsPlatform fPlatform{72};
    // At 72 dots an inch a pixel is a point, so the margin locations can be used as columns
    // directly.
    QImage fImage{612, 60, QImage::Format_ARGB32_Premultiplied};
    QPGraphicsContext fContext{fPlatform, &fImage, 72};
};

TEST_F(QPScriptMarginsTest, SceneNumbersAndANoteMarkerLandInTheMargins) {
    // Declared before the text, so that the engine is still running when the text is destroyed.
    QMTxEngineScope engine;
    NumberedText text;
    const TxDocRef document = text.GetEngineDocument();
    TxDevice device;
    TxInitDeviceRecord(TxGetGlobals(document), 0, &fContext, &device);
    TxSetDevice(document, device);
    // In the order top, left, bottom, right: the whole 612 by 60 image.
    const TxRect page{0, 0, 60, 612};
    TxSetAreaRects(document, &page, &page);
    const std::string words = "INT.\rShe";
    TxInsertText(document, reinterpret_cast<const uint8_t*>(words.data()), int32_t(words.size()), 0, kTxInsertBulk,
                 0, 0);
    TxDraw(document, nullptr, 0, -1, 0, nullptr, kTxDrawDirect, 0);

    // The first line's band: "12" from 54 on and up to 531, nothing between.
    EXPECT_GT(Dark(53, 0, 72, 16), 10);
    EXPECT_GT(Dark(513, 0, 533, 16), 10);
    // The empty strips begin at 40, clear of the words themselves, which are set from the area's
    // left edge.
    EXPECT_EQ(Dark(40, 0, 52, 16), 0);
    EXPECT_EQ(Dark(74, 0, 510, 16), 0);
    EXPECT_EQ(Dark(535, 0, 612, 16), 0);
    // The second line: no number; the note marker at 612 - 26, in purple.
    EXPECT_EQ(Dark(40, 16, 560, 40), 0);
    // ToRGB keeps red in the low byte, then green, then blue, so the bytes are taken out one by
    // one for Qt.
    const QColor purple = QColor::fromRgb(kPurple.ToRGB() & 0xFF, (kPurple.ToRGB() >> 8) & 0xFF,
                                          (kPurple.ToRGB() >> 16) & 0xFF);
    const auto isPurple = [&](const QColor& c) { return c.rgb() == purple.rgb(); };
    // The box is 13 by 16, 208 pixels, of which more than 60 must be pure purple; blended edge
    // pixels do not count.
    EXPECT_GT(Count(586, 16, 599, 32, isPurple), 60);
    EXPECT_EQ(Count(0, 0, 585, 60, isPurple), 0);
    EXPECT_EQ(Count(600, 0, 612, 60, isPurple), 0);
}

}  // namespace
