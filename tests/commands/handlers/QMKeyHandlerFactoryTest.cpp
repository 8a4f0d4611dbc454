/*
 * Checks which kind of handler a key press gets, and what some of those handlers then do to the
 * text. The table test builds an event from each row, asks the factory for a handler and sorts the
 * result by its dynamic type. The later tests press keys through the fixture and look at the text
 * or selection that results.
 */
#include "QMKeyHandlerFactory.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "KeyNavigationSupport.h"
#include "QMTextNavigators.h"
#include "QMTxKeyHandler.h"

namespace {

namespace Keys = QMKeyCodes;
using namespace keytest::modifiers;

// kNavigator and kExtender stand for one handler class, told apart by Shift. kNull is what is left
// when no known class matches; no row of the table expects it.
enum class Made { kCharacter, kText, kNavigator, kExtender, kPage, kNull };

struct FactoryCase {
    uint32_t code;
    QMModifiers mods;
    Made made;
};

class QMKeyHandlerFactoryTest : public keytest::KeyNavigationTest,
                                public testing::WithParamInterface<FactoryCase> {};

// The first matching cast decides, so a class derived from another one tested here must be tried
// before its base.
Made KindOf(const QMKeyHandler& handler, const QMKeyEvent& event) {
    if (dynamic_cast<const QMTextCharacterKeyHandler*>(&handler)) return Made::kCharacter;
    if (dynamic_cast<const QMTxKeyHandler*>(&handler)) return Made::kText;
    if (dynamic_cast<const QMPageUpDownNavigator*>(&handler)) return Made::kPage;
    if (dynamic_cast<const QMCaretTargetNavigator*>(&handler))
        return event.IsShiftDown() ? Made::kExtender : Made::kNavigator;
    return Made::kNull;
}

TEST_P(QMKeyHandlerFactoryTest, KeyAndModifiersPickTheHandler) {
    const FactoryCase c = GetParam();
    const QMKeyEvent event(c.mods, 0, QMKey::QMKeyFromCode(c.code));
    const std::unique_ptr<QMKeyHandler> handler = factory.CreateKeyHandler(pane, event);
    // Stops the test here on a null handler, which the next line would dereference.
    ASSERT_TRUE(handler);
    EXPECT_EQ(KindOf(*handler, event), c.made);
}

// Ctrl is what moves an arrow key from the text's handler to a navigator: Shift+Right stays with
// the text, while Ctrl+Shift+Right extends. Home and End need no Ctrl for that. Escape, Tab,
// Enter, the delete keys and even F1 go to the character handler.
INSTANTIATE_TEST_SUITE_P(
    Table, QMKeyHandlerFactoryTest,
    testing::Values(FactoryCase{Keys::kRightArrow, kCtrlShift, Made::kExtender},
                    FactoryCase{Keys::kRightArrow, kCtrl, Made::kNavigator},
                    FactoryCase{Keys::kRightArrow, kShift, Made::kText},
                    FactoryCase{Keys::kLeftArrow, kNone, Made::kText},
                    FactoryCase{Keys::kUpArrow, kShift, Made::kText},
                    FactoryCase{Keys::kDownArrow, kCtrl, Made::kNavigator},
                    FactoryCase{Keys::kHome, kShift, Made::kExtender},
                    FactoryCase{Keys::kHome, kNone, Made::kNavigator},
                    FactoryCase{Keys::kEnd, kCtrlShift, Made::kExtender},
                    FactoryCase{Keys::kPageUp, kCtrl, Made::kPage},
                    FactoryCase{Keys::kEscape, kNone, Made::kCharacter},
                    FactoryCase{Keys::kBackspace, kNone, Made::kCharacter},
                    FactoryCase{Keys::kForwardDelete, kNone, Made::kCharacter},
                    FactoryCase{Keys::kTab, kNone, Made::kCharacter},
                    FactoryCase{Keys::kEnter, kNone, Made::kCharacter},
                    FactoryCase{Keys::kF1, kNone, Made::kCharacter}));

class QMKeyHandlerFactoryKeysTest : public keytest::KeyNavigationTest {};

TEST_F(QMKeyHandlerFactoryKeysTest, ACarriageReturnCharacterBehavesAsReturn) {
    Put("onetwo");
    // The return character splits "onetwo" at 3 into "one\rtwo", 7 characters long, so the caret
    // set at 7 below is at the end and Enter adds the last break.
    Select(3, 3);
    EXPECT_TRUE(Press(QMKey::QMKeyFromCharacter(13, 0)));
    Select(7, 7);
    EXPECT_TRUE(Press(Keys::kEnter));
    EXPECT_EQ(Text(), "one\rtwo\r");
    EXPECT_EQ(pane.keysToText, 2);
    // The navigation factory takes it for Return too: no caret key.
    QMNavigationKeyHandlerFactory navigation;
    const QMKeyEvent cr(QMKey::QMKeyFromCharacter(13, 0));
    // The factory still returns an object for a key it does not navigate with; that handler
    // declines by returning false.
    EXPECT_FALSE(navigation.CreateNavigator(pane, cr)->HandleKey());
}

TEST_F(QMKeyHandlerFactoryKeysTest, PageUpWithControlActsAsPageUp) {
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line\r";
    Put(lines);
    // Lines are 5 characters long, so 30 is the start of the seventh, with six lines above it. The
    // caret ends at 0 with nothing selected, so Ctrl neither blocks the move nor extends it.
    Select(30, 30);
    EXPECT_TRUE(Press(Keys::kPageUp, kCtrl));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

}  // namespace
