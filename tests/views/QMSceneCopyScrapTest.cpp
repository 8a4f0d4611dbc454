// Whole scenes through their clipboard record: the bytes as written, the
// record read back, damaged and foreign records refused before anything
// is pasted, scenes pasted into another script in source order, and the
// drop rule that keeps scenes from landing on themselves.

#include "QMCommandIDs.h"
#include "QMSceneCopyScrap.h"

#include <gtest/gtest.h>

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "SceneViewSupport.h"

namespace {

// Most significant byte first, the order the record is written in: Int32(3) is 00 00 00 03.
std::string Int32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

class SceneCopyScrapTest : public testing::Test, public FourScenes {
protected:
    QMSceneCopyScrap ScrapOf(std::vector<int32_t> items) {
        std::vector<QMScene> scenes;
        for (int32_t i : items) scenes.push_back(Script().GetScene(i));
        return QMSceneCopyScrap(Script(), scenes);
    }
    std::string& ClipboardScenes() { return clipboard.data[QMClipboardFormats::Scenes().GetValue()]; }
};

}  // namespace

TEST_F(SceneCopyScrapTest, AnEmptyScrapIsItsCountAndIdentity) {
    QMMemObject block(0, 64);
    {
        QMOStream out(block);
        QMSceneCopyScrap().Write(out);
    }
    // Eight bytes in all: a count of 0, then -1 where a script's identity would stand.
    EXPECT_EQ(std::string(block.GetData(), size_t(block.GetLength())), Int32(0) + Int32(0xFFFFFFFF));
}

TEST_F(SceneCopyScrapTest, TheClipboardGivesBackTheScenesInSourceOrder) {
    ScrapOf({3, 0, 2}).PutOnClipboard();
    QMSceneCopyScrap read;
    ASSERT_TRUE(read.ReadFromClipboard());
    EXPECT_EQ(read.GetSceneNumbers(), (std::set<int32_t>{0, 2, 3}));
    EXPECT_TRUE(read.IsFromScript(Script()));
    // The record: its length, the count, then the first scene's number.
    const std::string& bytes = ClipboardScenes();
    // The scenes were handed over as 3, 0, 2, yet 0 is the first number written, so the order is
    // settled before the bytes are.
    EXPECT_EQ(bytes.substr(4, 8), Int32(3) + Int32(0));

    SecondScript other;
    read.PasteAtScene(other.Script(), 0);
    EXPECT_EQ(other.Chars(), "INT. A\rAnn waits.\rINT. C\rCold.\rINT. D\rDark.");
    EXPECT_FALSE(read.IsFromScript(other.Script()));
}

TEST_F(SceneCopyScrapTest, DamagedOrForeignRecordsPasteNothing) {
    ScrapOf({1}).PutOnClipboard();
    const std::string good = ClipboardScenes();
    const std::string before = Chars();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases rest on the record's layout: bytes 0 to 3 hold its length, 4 to 7 the count and 8
    // to 11 the first scene's number. Read as a signed number, 0xFFFFFFF0 is -16.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"a huge count", good.substr(0, 4) + Int32(0x7FFFFFFF) + good.substr(8)},
        {"a negative count", good.substr(0, 4) + Int32(0xFFFFFFF0) + good.substr(8)},
        {"a scene text of another kind", good.substr(0, 12) + Int32(9) + "garbage!!" + Int32(7)},
        {"a record of nothing", Int32(0)},
    };
    for (const Case& c : cases) {
        ClipboardScenes() = c.bytes;
        QMSceneCopyScrap read;
        // Throwing and returning false are both accepted; what counts is that the script's text
        // stays the same, whether the record is read directly or pasted through the pane.
        try {
            read.ReadFromClipboard();
        } catch (const std::exception&) {
        }
        GridCardPane pane(&Script());
        pane.SelectOnly(3);
        try {
            pane.DoCommand(QMCommandIDs::kPaste);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(Chars(), before) << c.what;
    }
}

TEST_F(SceneCopyScrapTest, ScenesNeverDropBackOntoThemselves) {
    const QMSceneCopyScrap scrap = ScrapOf({1, 2});
    SecondScript other;
    struct Case {
        int32_t target;
        bool own, foreign;
    };
    // Targets are the gaps around four scenes, 0 before the first and 4 after the last. With
    // scenes 1 and 2 of the same script, gaps 1, 2 and 3 would leave the order as it is, so they
    // are refused, while another script takes them. 5 and -1 lie outside for both.
    for (const Case& c : {Case{0, true, true}, Case{1, false, true}, Case{2, false, true}, Case{3, false, true},
                          Case{4, true, true}, Case{5, false, false}, Case{-1, false, false}}) {
        EXPECT_EQ(scrap.CanPasteAt(Script(), 4, c.target), c.own) << c.target;
        EXPECT_EQ(scrap.CanPasteAt(other.Script(), 4, c.target), c.foreign) << c.target;
    }
    EXPECT_FALSE(QMSceneCopyScrap().CanPasteAt(other.Script(), 4, 0));
}
