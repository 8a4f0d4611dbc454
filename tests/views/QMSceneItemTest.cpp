// Scene items as a pane draws them, on a recording surface with box
// metrics: the heading line's parts, placeholders on the current item
// only, the frame band, the colour tints, a card too low for its body,
// and the outline row's height.

#include "QMSceneItem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "QMScene.h"
#include "SceneViewSupport.h"

namespace {

// Draws single cards and outline rows of a four-scene script onto a surface that records texts and
// rectangles, then checks those records or the item's own geometry. Card() builds an item on the
// shared surface, Draw() or DrawFrame() fills the records, and Drew() searches the texts. The
// records pile up within a test, so a test that judges a second drawing by itself must clear them
// first.
class SceneItemTest : public testing::Test, public FourScenes {
protected:
    // Flags count by position: the second widens the frame band, the first and second together
    // darken it, and the third brings up the placeholders. The last argument is false here, so the
    // body holds the summary; a card with script text has to be built directly.
    QMIndexCard Card(int32_t index, QMSceneItemFlags flags, QMRect bounds = QMRect(0, 0, 400, 240)) {
        return QMIndexCard(index, bounds, &Script(), QMGraphics(surface), font, flags, false);
    }
    // Matches a whole drawn string, so a text drawn as part of a longer one counts as not drawn.
    bool Drew(const std::string& text) {
        const auto drawn = surface->Drawn();
        return std::find(drawn.begin(), drawn.end(), text) != drawn.end();
    }

    std::shared_ptr<RecordingSurface> surface = std::make_shared<RecordingSurface>();
    QMFontSpec font{"Verdana", 10, 0, QMColor(0, 0, 0), QMColor(65535, 65535, 65535), 0, 0};
};

}  // namespace

TEST_F(SceneItemTest, AnUnnumberedHeadingStartsAtTheLineAndThePageLabelStays) {
    QMIndexCard card = Card(1, {});
    // Heading line: 12 (bold caps 10 pt: 10 + 2 + 2) below the top inset.
    const QMRect heading = card.GetHeadingRect();
    EXPECT_EQ(heading, QMRect(15, 15, 373, 14));
    // With no flags set the number takes no width, which is why the heading text can start at the
    // left edge of the line.
    EXPECT_EQ(card.GetSceneNumberRect().width, 0);
    EXPECT_EQ(card.GetHeadingTextRect().x, heading.x);
    const QMRect page = card.GetPageLabelRect();
    EXPECT_EQ(page.x + page.width, heading.x + heading.width);
    card.Draw();
    EXPECT_TRUE(Drew("p." + Script().GetScene(1).GetPage())) << ::testing::PrintToString(surface->Drawn());
    EXPECT_TRUE(Drew("INT. B"));
    EXPECT_FALSE(Drew("Add Scene Summary"));
}

TEST_F(SceneItemTest, PlaceholdersShowOnlyOnTheCurrentCard) {
    Script().GetScene(2).SetHeadingText("");
    Card(2, {true, true, false, false}).Draw();
    EXPECT_FALSE(Drew("Add Scene Heading"));
    EXPECT_FALSE(Drew("Add Scene Summary"));
    Card(2, {true, true, true, false}).Draw();
    EXPECT_TRUE(Drew("Add Scene Heading"));
    EXPECT_TRUE(Drew("Add Scene Summary"));
    // The placeholder heading is bold italic in grey, without capitals.
    const auto placeholder = std::find_if(surface->texts.begin(), surface->texts.end(),
                                          [](const auto& t) { return t.text == "Add Scene Heading"; });
    EXPECT_EQ(placeholder->font.GetStyle(), 3);
    // Channels run to 65535, and 257 stretches an 8-bit level over that range: 255 * 257 = 65535,
    // 128 * 257 = 32896.
    EXPECT_EQ(placeholder->font.GetTextColor(), QMColor(128 * 257, 128 * 257, 128 * 257));
}

TEST_F(SceneItemTest, TheFrameBandIsWiderWhenSelectedAndDarkOnlyWithFocus) {
    struct Case {
        QMSceneItemFlags flags;
        int band;
        QMColor colour;
    };
    const QMColor grey(128 * 257, 128 * 257, 128 * 257), dark(38 * 257, 38 * 257, 38 * 257);
    for (const Case& c : {Case{{true, false, false, false}, 2, grey}, Case{{false, true, false, false}, 4, grey},
                          Case{{true, true, false, false}, 4, dark}}) {
        surface->rects.clear();
        Card(0, c.flags).DrawFrame();
        // Stops the test before the indexing below can run past the records. The band's width is
        // the step from the second rectangle's left edge to the third's.
        ASSERT_EQ(surface->rects.size(), 3u);
        EXPECT_EQ(surface->rects[1].pen, c.colour);
        EXPECT_EQ(surface->rects[2].rect.x - surface->rects[1].rect.x, c.band);
    }
}

TEST_F(SceneItemTest, SceneColoursFillWithLighterTints) {
    struct Case {
        int32_t value;  // none, red, orange, yellow, green, blue, purple, grey
        int r, g, b;
    };
    for (const Case& c : {Case{0, 255, 255, 255}, Case{1, 251, 193, 193}, Case{2, 255, 216, 191},
                          Case{3, 255, 249, 184}, Case{4, 192, 239, 189}, Case{5, 183, 223, 253},
                          Case{6, 208, 188, 236}, Case{7, 211, 211, 211}}) {
        Script().GetScene(0).SetColorValue(c.value);
        EXPECT_EQ(Card(0, {}).GetFillColor(), QMColor(c.r * 257, c.g * 257, c.b * 257)) << c.value;
    }
}

TEST_F(SceneItemTest, ACardTooLowForALineShowsNoBody) {
    Script().GetScene(0).SetSummary("Ann waits for the bus.");
    // Body = 70 - 12 - 9 - 14 - 12 = 23 pixels, one line needs 14.
    Card(0, {}, QMRect(0, 0, 400, 70)).Draw();
    EXPECT_TRUE(Drew("Ann waits for the bus."));
    // Without this the summary drawn on the taller card would still be found, and the check on the
    // low card would fail.
    surface->texts.clear();
    surface->rects.clear();
    // Body = 55 - 47 = 8 pixels: neither the summary nor the body's frame.
    Card(0, {}, QMRect(0, 0, 400, 55)).Draw();
    EXPECT_FALSE(Drew("Ann waits for the bus."));
    EXPECT_EQ(std::count_if(surface->rects.begin(), surface->rects.end(), [](const auto& r) { return r.hollow; }), 0);
}

TEST_F(SceneItemTest, AScriptTextCardLeavesHeadingsOutAndShowsCues) {
    QMIndexCard card(1, QMRect(0, 0, 400, 240), &Script(), QMGraphics(surface), font, {}, true);
    card.Draw();
    EXPECT_TRUE(Drew("BOB"));
    EXPECT_TRUE(Drew("Hi."));
    const auto drawn = surface->Drawn();
    // A body that repeated the heading paragraph would make this 2.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "INT. B"), 1);  // the heading line only
}

TEST_F(SceneItemTest, AnOutlineRowGrowsByEachShownField) {
    // Heading line 14; title, summary and action lines 10 + 2 + 2 each.
    struct Case {
        QMOutlineFields fields;
        int32_t height;
    };
    // The fixed part is 14 + 12 = 26; each shown field adds 14, so one gives 40 and three give 26
    // + 42 = 68.
    for (const Case& c : {Case{{false, false, false}, 26}, Case{{false, false, true}, 40},
                          Case{{true, true, true}, 68}}) {
        QMOutlineRow row(0, 500, &Script(), QMGraphics(surface), font, {}, c.fields, 0, 0);
        EXPECT_EQ(row.GetRowHeight(), c.height);
    }
    QMOutlineRow row(0, 500, &Script(), QMGraphics(surface), font, {}, {true, true, true}, 0, 0);
    EXPECT_EQ(row.GetActionText(), "Ann waits.");
    // The title sits directly under the action line, with no gap.
    EXPECT_EQ(row.GetTitleRect().y, row.GetActionRect().y + row.GetActionRect().height);
}
