// A text field's window on the Qt event loop: real key and mouse events
// reach the field, and its text shows in the window.

#include "QPTxTextEdit.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditMessageRecorder.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "QMTypedMessages.h"
#include "QPGraphicsPlatform.h"
#include "TxGraphicsPlatform.h"

namespace {

// Installs the Qt graphics platform before the engine starts.
class PlatformScope {
public:
    explicit PlatformScope(QPGraphicsPlatform& platform) {
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&platform);
    }
    ~PlatformScope() { TxSetGraphicsPlatform(nullptr); }
};

class QPTxTextEditTest : public testing::Test {
protected:
    // Makes the field's window the active one at once, so that the focus
    // does not wait on the window system under load.
    static bool Activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        return QTest::qWaitForWindowActive(window, 30000);
    }
    // Dark pixels inside the rectangle of the window as it shows now.
    int DarkPixels(const QRect& rect) {
        const QImage shown = edit->grab().toImage();
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) dark += shown.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        return dark;
    }

    QPGraphicsPlatform platform{72};
    PlatformScope installed{platform};
    QMTxEngineScope engine;
    std::unique_ptr<QPTxTextEdit> edit = std::make_unique<QPTxTextEdit>();
    EditMessageRecorder recorder;
};

TEST_F(QPTxTextEditTest, KeysTypedIntoTheWindowEditTheFieldAndShow) {
    recorder.SetOwner(edit.get());
    edit->BeginEdit(QMRect(0, 0, 240, 30), "", QMLines::kSingle);
    ASSERT_TRUE(Activate(edit.get()));
    ASSERT_TRUE(edit->hasFocus());
    const QRect textArea(QPTxTextEdit::kBorder + 1, QPTxTextEdit::kBorder + 1, 200, 22);
    EXPECT_EQ(DarkPixels(textArea), 0) << "an empty field";

    QTest::keyClicks(edit.get(), "INT");
    EXPECT_EQ(edit->GetText(), "INT");
    EXPECT_EQ(recorder.names, std::vector<std::string>(3, "Edit Modified"));
    EXPECT_GT(DarkPixels(textArea), 20) << "the typed text shows";

    // Enter changes nothing in a single-line field; Tab and Escape go to
    // the owner.
    QTest::keyClick(edit.get(), Qt::Key_Return);
    QTest::keyClick(edit.get(), Qt::Key_Tab);
    QTest::keyClick(edit.get(), Qt::Key_Escape);
    QTest::keyClick(edit.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(edit->GetText(), "INT");
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"Edit Modified", "Edit Modified", "Edit Modified",
                                                        "Tab Key Received", "Edit Escape Key Pressed"}));
    EXPECT_GE(edit->GetTextObject()->GetViewRect().width, QMTxTextEdit::kSingleLineMinWidth);

    // Without the focus the text still shows; a disabled field is greyed over.
    edit->clearFocus();
    EXPECT_EQ(recorder.names.back(), "Edit Lose Focus");
    EXPECT_GT(DarkPixels(textArea), 20);
    edit->setEnabled(false);
    EXPECT_EQ(DarkPixels(textArea), 0);
}

TEST_F(QPTxTextEditTest, ADoubleClickSelectsTheWordUnderThePointer) {
    edit->BeginEdit(QMRect(0, 0, 300, 30), "EXT. BEACH HOUSE", QMLines::kSingle);
    ASSERT_TRUE(Activate(edit.get()));
    const QMRect beach = edit->GetTextObject()->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(7));
    QTest::mouseDClick(edit.get(), Qt::LeftButton, Qt::NoModifier, QPoint(beach.x + 1, beach.y + beach.height / 2));
    EXPECT_EQ(edit->GetSelection(), std::make_pair(5, 10));
}

}  // namespace
