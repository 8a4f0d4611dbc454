/*
 * Sends key presses to a text and checks the resulting characters, selection and scroll position,
 * together with what was recorded on the way. A handled key leaves three traces that the tests
 * compare: an action code in the undo manager, posted messages, and an event for the listener,
 * which arrives when NotifyListener is called. A key's return value says whether the text took it,
 * which matters once the text is read-only. The last fixture adds a preference store of its own,
 * because the Home and End keys act differently according to a setting.
 */
#include <gtest/gtest.h>

#include "QMAppPrefs.h"
#include "QMKeyEvent.h"
#include "QMPrefsDataStore.h"
#include "QMPreferencesFactory.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"
#include "QPPrefsDataStore.h"
#include "TextEditSupport.h"
#include "TxScroll.h"

namespace {

using texttest::PostRecorder;
namespace Keys = QMKeyCodes;

class QMTxTextKeysTest : public texttest::TextEditTest {};

TEST_F(QMTxTextKeysTest, TypedCharactersGoInAtTheCaretOneTypingActionEach) {
    Put("INT. ");
    Select(5, 5);
    PostRecorder posts({"Text Changed"});
    Type("HOUSE");
    EXPECT_TRUE(Key(Keys::kEnter));
    EXPECT_EQ(Text(), "INT. HOUSE\r");
    EXPECT_EQ(Selection(), std::make_pair(11, 11));
    // Five letters and the return each open an action with code 1, and each posts its own message.
    // The listener, by contrast, gets a single event for all six when it is notified.
    EXPECT_EQ(undoMgr.actions, (std::vector<int32_t>(6, 1)));
    EXPECT_EQ(posts.posts.size(), 6u);
    text.NotifyListener(0, QMDelivery::kNow);
    EXPECT_EQ(listener.events, (std::vector<int32_t>{QMTextChange::kSelectionTouched}));
}

TEST_F(QMTxTextKeysTest, BackspaceAndDeleteOpenTheirOwnActions) {
    Put("abcd");
    Select(2, 2);
    EXPECT_TRUE(Key(Keys::kBackspace));
    EXPECT_TRUE(Key(Keys::kForwardDelete));
    EXPECT_EQ(Text(), "ad");
    // Backspace records 2 and forward delete 3, so the two stay distinct for undo although both
    // remove one character.
    EXPECT_EQ(undoMgr.actions, (std::vector<int32_t>{2, 3}));
}

TEST_F(QMTxTextKeysTest, ArrowsMoveWithoutEditingAndTellNoSender) {
    Put("abc");
    Select(1, 1);
    PostRecorder posts({"Selection Changed", "Text Changed"});
    EXPECT_TRUE(Key(Keys::kRightArrow));
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
    EXPECT_EQ(Text(), "abc");
    ASSERT_EQ(posts.posts.size(), 1u);
    // An arrow move is posted with a null sender, so an observer that filters by sender will not
    // match it to this text.
    EXPECT_EQ(posts.posts[0], std::make_pair(std::string("Selection Changed"), static_cast<const void*>(nullptr)));
    // The arrow opens an action, code 6, even though it changes no text.
    EXPECT_EQ(undoMgr.actions, (std::vector<int32_t>{6}));
    text.NotifyListener(0, QMDelivery::kNow);
    EXPECT_EQ(listener.events, (std::vector<int32_t>{QMTextChange::kSelectionMovedByArrow}));
    Select(0, 2);
    // With a range selected, the arrow collapses it to its start; moving one step back from the
    // end at 2 would have given 1.
    EXPECT_TRUE(Key(Keys::kLeftArrow));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

// One key pressed over the selection from start to end in "one\rtwo\rthree"; left is the whole
// text that must remain afterwards.
struct OverTypeCase {
    uint32_t key;
    int32_t start;
    int32_t end;
    const char* left;
};

class QMTxTextOverTypeTest : public QMTxTextKeysTest, public testing::WithParamInterface<OverTypeCase> {};

TEST_P(QMTxTextOverTypeTest, TypingOverParagraphsKeepsTheirMarkUnlessWholeParagraphsGo) {
    Put("one\rtwo\rthree");
    Select(GetParam().start, GetParam().end);
    // kCharacter carries no letter of its own, so that case goes through Type with an X; the other
    // keys are sent as they are.
    if (GetParam().key == Keys::kCharacter) Type("X");
    else Key(GetParam().key);
    EXPECT_EQ(Text(), GetParam().left);
}

// The first argument only becomes a prefix of the test names and has nothing to do with the Keys
// namespace. In the text the marks sit at 3 and 7, so 1 to 4 covers "ne" and a mark, 0 to 8 two
// whole paragraphs, and 4 to 8 the second paragraph with its mark.
INSTANTIATE_TEST_SUITE_P(
    Keys, QMTxTextOverTypeTest,
    testing::Values(OverTypeCase{Keys::kCharacter, 1, 4, "oX\rtwo\rthree"},  // the mark stays
                    OverTypeCase{Keys::kCharacter, 0, 8, "X\rthree"},      // typing keeps the last mark
                    OverTypeCase{Keys::kBackspace, 0, 8, "three"},           // deleting whole paragraphs does not
                    OverTypeCase{Keys::kForwardDelete, 4, 8, "one\rthree"}));

TEST_F(QMTxTextKeysTest, ControlUpGoesToTheParagraphStartThenThePreviousOne) {
    Put("one\rtwo\rthree");
    // Offset 6 is inside "two", which starts at 4. The first press stops there, the second goes on
    // to 0, and the third finds nothing above and stays, yet still counts as handled.
    Select(6, 6);
    EXPECT_TRUE(Key(Keys::kUpArrow, QMModifiers::kControl));
    EXPECT_EQ(Selection(), std::make_pair(4, 4));
    EXPECT_TRUE(Key(Keys::kUpArrow, QMModifiers::kControl));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_TRUE(Key(Keys::kUpArrow, QMModifiers::kControl));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_TRUE(Key(Keys::kDownArrow, QMModifiers::kControl | QMModifiers::kShift));
    EXPECT_EQ(Selection(), std::make_pair(0, 4));
}

TEST_F(QMTxTextKeysTest, ControlBackspaceAndDeleteTakeWholeWords) {
    Put("one two three");
    Select(13, 13);
    EXPECT_TRUE(Key(Keys::kBackspace, QMModifiers::kControl));
    EXPECT_EQ(Text(), "one two ");
    Select(0, 0);
    // Deleting forward takes the space after the word too, "one " as a whole, while the backspace
    // above left the space before "three". Both record the same action, 11.
    EXPECT_TRUE(Key(Keys::kForwardDelete, QMModifiers::kControl));
    EXPECT_EQ(Text(), "two ");
    EXPECT_EQ(undoMgr.actions, (std::vector<int32_t>{11, 11}));
}

TEST_F(QMTxTextKeysTest, HomeAndEndGoToTheTextEndsWithControl) {
    Put("one\rtwo");
    Select(5, 5);
    EXPECT_TRUE(Key(Keys::kEnd, QMModifiers::kControl | QMModifiers::kShift));
    EXPECT_EQ(Selection(), std::make_pair(5, 7));
    EXPECT_TRUE(Key(Keys::kHome, QMModifiers::kControl));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(QMTxTextKeysTest, AReadOnlyTextLeavesEditingKeysToTheCaller) {
    Put("abc");
    Select(3, 3);
    text.SetReadOnly(true);
    // False means the key was not used, so the caller may handle it; moving keys still return
    // true.
    EXPECT_FALSE(Key(Keys::kBackspace));
    EXPECT_FALSE(Key(Keys::kBackspace, QMModifiers::kControl));
    Type("x");
    EXPECT_EQ(Text(), "abc");
    EXPECT_TRUE(Key(Keys::kLeftArrow));
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
}

// Members are built before the constructor body, so the configuration path already points to the
// temporary directory when the registry store is reset. The destructor body runs while that
// directory still exists.
class QMTxTextNavigationPrefTest : public QMTxTextKeysTest {
protected:
    QMTxTextNavigationPrefTest() {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
        QMPrefsDataStore::SetInstance(new QPPrefsDataStore);
    }
    ~QMTxTextNavigationPrefTest() override {
        QMPrefsDataStore::DestroyInstance();
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }
    // Must stay declared before fEnv, whose initializer reads its path. Destruction runs in
    // reverse, so the variable is released before the directory object goes.
    qmtest::TempDir fConfig;
    qmtest::ScopedEnv fEnv{"XDG_CONFIG_HOME", fConfig.Path().string()};
};

// Without the preference Home and End take the view to the text's top and
// bottom and leave the selection where it is.
TEST_F(QMTxTextNavigationPrefTest, WithoutTheWordPreferenceHomeAndEndScrollToTheEnds) {
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += "line\r";
    Put(lines);
    text.SetViewRect(QMRect(0, 0, 600, 4000));
    text.SetVisibleRect(QMRect(0, 0, 300, 200));
    text.LayOutThroughPage(0);
    Select(12, 12);
    QMAppPrefs::SetNavigationKeysMimicWord(false);
    const TxDocRef document = text.GetEngineDocument();
    EXPECT_TRUE(Key(Keys::kEnd));
    EXPECT_EQ(TxGetScrollPosition(document).v, TxGetMaxScroll(document).v);
    // Without this check the comparison above would also hold for a text that cannot scroll at
    // all, where both values are 0.
    EXPECT_GT(TxGetScrollPosition(document).v, 0);
    EXPECT_TRUE(Key(Keys::kHome));
    EXPECT_EQ(TxGetScrollPosition(document).v, 0);
    EXPECT_EQ(Selection(), std::make_pair(12, 12));
    QMAppPrefs::SetNavigationKeysMimicWord(true);
}

TEST_F(QMTxTextNavigationPrefTest, WithoutTheWordPreferenceHomeAndEndLeaveTheSelection) {
    Put("one\rtwo");
    Select(5, 5);
    QMAppPrefs::SetNavigationKeysMimicWord(false);
    EXPECT_TRUE(Key(Keys::kHome, QMModifiers::kControl));
    EXPECT_TRUE(Key(Keys::kEnd));
    EXPECT_EQ(Selection(), std::make_pair(5, 5));
    // The change takes effect at the next key press, with the same text object: Control and Home
    // now move the caret.
    QMAppPrefs::SetNavigationKeysMimicWord(true);
    EXPECT_TRUE(Key(Keys::kHome, QMModifiers::kControl));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

}  // namespace
