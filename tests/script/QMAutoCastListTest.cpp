/*
 * Checks when the cast list under a scene heading is rewritten from the scene's character cues,
 * and when it is left alone. Work is queued with AddPendingRange or by a posted message and then
 * run by Perform or by idle ticks, or a range is processed directly with ProcessRange; the text is
 * compared afterwards. The notification centre and the periodic action factory are shared, so
 * change messages carry the script they concern, and the factory is unset when its test ends.
 */
#include "QMAutoCastList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "QMDocumentNotifications.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QPIdleActionInvokers.h"
#include "QPPeriodicActionFactory.h"
#include "ScriptTestSupport.h"

namespace {

// Two scenes, each with a Cast List paragraph (style 12) under its heading.
const std::string kText =
    "INT. A\r\rJOHN\rhi\rMARY\ryo\rJOHN (V.O.)\rx\rjohn\ry\rINT. B\rold\rMARY\rhm\rJOHN\rok";
// One id for each of the sixteen paragraphs of kText, the empty one included: ten in the first
// scene and six in the second.
const std::vector<int32_t> kStyles = {3, 12, 5, 7, 5, 7, 5, 7, 5, 7, 3, 12, 5, 7, 5, 7};

// Gives the script an element named "Cast List" with paragraph style 12, the style that kStyles
// puts under both headings. Since kStyles is applied to whatever text is passed, another text must
// have the same sixteen paragraphs in the same order. The caret starts in the first heading,
// outside both lists.
struct CastListFixture : ScriptFixture {
    CastListFixture(const std::string& text = kText) : ScriptFixture(text, kStyles) {
        QMElement castList;
        castList.SetName("Cast List");
        castList.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID::QMStyleSheetIDWithValues(12, 12, true));
        script->GetElementList().Append(castList);
        base->SetSelection({0, 0});
    }
    std::string Chars() const { return base->fText; }
};

}  // namespace

// JOHN, JOHN (V.O.) and john make a single name in the first scene, and in the second the word
// "old" gives way to the list. The inner block destroys the fixture while the factory is still
// installed and alive.
TEST(QMAutoCastList, IdlePassesWriteEachScenesCastList) {
    QPPeriodicActionFactory factory;
    QMPeriodicActionFactory::SetInstance(&factory);
    {
        CastListFixture f;
        f.script->GetAutoCastList().AddPendingRange(f.Text().GetDocumentRange());
        QPBaseIdleActionInvoker::ResetAll();
        QPBaseIdleActionInvoker::TickAll(500);
        EXPECT_EQ(f.Chars(),
                  "INT. A\r(JOHN, MARY)\rJOHN\rhi\rMARY\ryo\rJOHN (V.O.)\rx\rjohn\ry\rINT. B\r(JOHN, MARY)\rMARY\rhm\rJOHN\rok");
        // The rewrite is looked at once more, then nothing stays pending.
        QPBaseIdleActionInvoker::TickAll(1000);
        EXPECT_FALSE(f.script->GetAutoCastList().HasPendingWork());
    }
    QMPeriodicActionFactory::SetInstance(nullptr);
}

TEST(QMAutoCastList, AListThatDiffersOnlyInCaseIsLeftAlone) {
    CastListFixture f("INT. A\r(john, Mary)\rJOHN\rhi\rMARY\ryo\rJOHN (V.O.)\rx\rjohn\ry\rINT. B\r\rMARY\rhm\rJOHN\rok");
    QMAutoCastListProcessor& lists = f.script->GetAutoCastList();
    // Stops before the second scene, whose list is empty here: filling it would be an edit, and
    // the check for pending work could no longer show that the first list was left alone.
    lists.ProcessRange({0, f.Find("INT. B")});
    EXPECT_EQ(f.Chars().substr(0, 20), "INT. A\r(john, Mary)\r");
    EXPECT_FALSE(lists.HasPendingWork());  // no edit was made
}

TEST(QMAutoCastList, ANewSortOrderRewritesEveryCastList) {
    CastListFixture f;
    f.script->SetCastSortOption(static_cast<int32_t>(QMCastSort::kCustom));
    f.script->SetCustomCastOrder({"MARY", "JOHN"});
    // Names no scene, yet both lists must follow the new order.
    QMNotificationCenter::Instance()->PostNamedMessage(std::string(QMNotificationNames::kCastListSortOrderChanged),
                                                       f.script.get());
    f.script->GetAutoCastList().Perform();
    EXPECT_EQ(f.Chars(),
              "INT. A\r(MARY, JOHN)\rJOHN\rhi\rMARY\ryo\rJOHN (V.O.)\rx\rjohn\ry\rINT. B\r(MARY, JOHN)\rMARY\rhm\rJOHN\rok");
}

TEST(QMAutoCastList, AChangeMessageUpdatesTheSceneItNamesNotTheSelections) {
    CastListFixture f;
    const int32_t sceneB = f.Find("INT. B");
    // The info is a text offset in decimal, here two characters into the second heading. The caret
    // stands in the first scene, so that scene's list would be filled if the selection were used
    // instead.
    QMNotificationCenter::Instance()->PostNamedMessageWithInfo(std::string(QMNotificationNames::kElementChanged),
                                                               std::to_string(sceneB + 2), f.script.get());
    f.script->GetAutoCastList().Perform();
    EXPECT_EQ(f.Chars(),
              "INT. A\r\rJOHN\rhi\rMARY\ryo\rJOHN (V.O.)\rx\rjohn\ry\rINT. B\r(JOHN, MARY)\rMARY\rhm\rJOHN\rok");
}

// A document being filled sends a change for every paragraph: each one
// queues the whole text instead of looking up its scene; afterwards a
// change queues its own scene again.
TEST(QMAutoCastList, WhileADocumentIsOpenedAChangeQueuesTheWholeText) {
    CastListFixture f;
    QMNotificationCenter& center = *QMNotificationCenter::Instance();
    const int32_t sceneB = f.Find("INT. B");
    center.PostNamedMessage(QMNotificationNames::kDocumentBeingOpened, nullptr);
    center.PostNamedMessageWithInfo(std::string(QMNotificationNames::kElementChanged), std::to_string(sceneB + 2),
                                    f.script.get());
    center.PostNamedMessage(QMNotificationNames::kDocumentFinishedOpening, nullptr);
    f.script->GetAutoCastList().Perform();
    EXPECT_EQ(f.Chars(),
              "INT. A\r(JOHN, MARY)\rJOHN\rhi\rMARY\ryo\rJOHN (V.O.)\rx\rjohn\ry\rINT. B\r(JOHN, MARY)\rMARY\rhm\rJOHN\rok");

    // A fresh fixture has an empty first list again, so the check can tell whether the first scene
    // was queued along with the second.
    CastListFixture g;
    const int32_t gSceneB = g.Find("INT. B");
    center.PostNamedMessageWithInfo(std::string(QMNotificationNames::kElementChanged), std::to_string(gSceneB + 2),
                                    g.script.get());
    g.script->GetAutoCastList().Perform();
    EXPECT_EQ(g.Chars().substr(0, 8), "INT. A\r\r");
}

TEST(QMAutoCastList, AnOpeningWhoseReadingThrowsStillEndsTheOpeningMode) {
    CastListFixture f;
    try {
        // The exception destroys this scope before the handler runs. Were the opening mode still
        // on afterwards, the change below would queue the whole text and fill the first list too.
        const QMDocumentNotifications::OpeningScope opening;
        throw std::runtime_error("unreadable");
    } catch (const std::runtime_error&) {
    }
    // Out of the opening mode, a change updates its own scene only.
    const int32_t sceneB = f.Find("INT. B");
    QMNotificationCenter::Instance()->PostNamedMessageWithInfo(std::string(QMNotificationNames::kElementChanged),
                                                               std::to_string(sceneB + 2), f.script.get());
    f.script->GetAutoCastList().Perform();
    EXPECT_EQ(f.Chars().substr(0, 8), "INT. A\r\r");
}
