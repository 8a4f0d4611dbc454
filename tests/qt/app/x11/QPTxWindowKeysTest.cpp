// Real caret keys in a text window: word steps, line ends and paragraph
// steps through the window's key-handler factory, as the X server sends
// them.

#include "QPTxWindowSupport.h"

namespace {

using qmtest::TextWindowFixture;

class QPTxWindowKeysTest : public TextWindowFixture {
protected:
    void Press(const char* keys) { Send({QStringLiteral("key"), QStringLiteral("--window"), QStringLiteral("W"),
                                         QString::fromLatin1(keys)}); }
};

// "Line 1 of the text." three times, one paragraph each (20 characters
// with the return).
TEST_F(QPTxWindowKeysTest, ControlRightStepsByWordsAndShiftEndSelectsToTheLineEnd) {
    Show(400, 200);
    Press("ctrl+Right");
    EXPECT_EQ(Selection(), std::make_pair(5, 5));
    Press("ctrl+Right");
    EXPECT_EQ(Selection(), std::make_pair(7, 7));
    Press("shift+End");
    EXPECT_EQ(Selection(), std::make_pair(7, 19));
    EXPECT_EQ(text->GetSelectionAnchor(), 7);
    Press("ctrl+shift+Left");
    EXPECT_EQ(Selection(), std::make_pair(7, 18)) << "the caret end steps back over the full stop";
}

TEST_F(QPTxWindowKeysTest, ControlUpAndDownStepByParagraphsAndShiftExtends) {
    Show(400, 200);
    text->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(3), QMRedraw::kYes);
    Press("ctrl+Down");
    EXPECT_EQ(Selection(), std::make_pair(20, 20));
    Press("ctrl+shift+Down");
    EXPECT_EQ(Selection(), std::make_pair(20, 40));
    Press("ctrl+Up");
    EXPECT_EQ(Selection(), std::make_pair(0, 0)) << "from a paragraph start to the one before";
    Press("ctrl+shift+End");
    EXPECT_EQ(Selection(), std::make_pair(0, 59));
    Press("ctrl+Home");
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_EQ(Chars().size(), 59u) << "no key typed anything";
}

}  // namespace
