/*
 * Checks the exchange between a script text and its command delegate around an edit. The text
 * makes a token describing the edit current and asks AllowEdit; a refusal leaves the text and its
 * settings alone. If the edit is allowed, the token is unregistered afterwards, and edits made
 * inside it are asked about but not forwarded again. A recording delegate keeps the names asked
 * and the token bytes, while a fake text base shows what reached the text. After a top-level call,
 * no token may be current and forwarding must be off.
 */
#include "QMSPText.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "QMBaseToken.h"
#include "QMFontDesc.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMSPTextCommandDelegate.h"
#include "ScriptTestSupport.h"
#include "StreamBytes.h"

namespace {

using R = QMGenericRange<int>;

// Records what it was asked and what a collaboration delegate would have
// sent: the current token's bytes when forwarding starts.
class RecordingDelegate : public QMSPTextCommandDelegate {
public:
    // Relies on a current token being set before the question is asked; it is used without a null
    // check. The bytes are taken only while no outer edit is forwarding, which is how nested edits
    // stay out of sent. They are recorded before the answer is worked out, so a refused token is
    // kept too.
    bool AllowEdit() override {
        const QMBaseToken* current = GetCurrentToken();
        asked.push_back(current->GetName());
        if (!IsForwarding() && current->IsForward()) sent.push_back(WriteToBytes(*current));
        return refused.count(current->GetName()) == 0 && !refuseAll;
    }
    const QMBaseToken* Unregister(const QMBaseToken& token) override {
        // Counts the call and then passes it on, as the base class must still do its own
        // bookkeeping of tokens.
        ++unregistered;
        return QMSPTextCommandDelegate::Unregister(token);
    }
    void Detach() override { detached = true; }

    std::vector<std::string> asked;
    std::vector<std::string> sent;
    std::set<std::string> refused;
    bool refuseAll = false;
    int32_t unregistered = 0;
    bool detached = false;
};

// Says yes for any type code, so a false answer from the text must come from the delegate or from
// the text's own rules.
class Typefill : public QMTypefillSwitches {
public:
    bool IsEnabledFor(int32_t) const override { return true; }
};

}  // namespace

TEST(QMSPTextEditProtocol, RefusedEditsChangeNothing) {
    // The delegate outlives the script text, which detaches it as it goes.
    RecordingDelegate delegate;
    ScriptFixture f("BOB\rwhispers\rHello", {5, 7, 7});
    delegate.refuseAll = true;
    Typefill typefill;
    f.Text().SetCommandDelegate(&delegate);
    f.Text().SetTypefillSwitches(&typefill);
    QMMemObject block(4, 16);
    block.Write("xyz", 3);
    QMSPText& text = f.Text();

    // The order matters, because the names asked are compared in sequence below. A refusal also
    // shows in results: SetFontDesc returns false, pasting returns the range it was given, and the
    // typefill query, though no edit, is asked about and answers false.
    const std::vector<std::function<void()>> edits = {
        [&] { text.InsertText("x", QMRangeSpec(0, 2)); },
        [&] { text.DeleteRange(QMRangeSpec(0, 2)); },
        [&] { text.TypeText("x"); },
        [&] { EXPECT_FALSE(text.SetFontDesc(QMFontDesc(), QMRangeSpec(0, 2), false)); },
        [&] { text.ApplyFontDesc(QMFontDesc(), QMRangeSpec(0, 2), false); },
        [&] { text.SetParagraphDesc(QMParagraphDesc(), QMRangeSpec(0, 2)); },
        [&] { EXPECT_EQ(text.PasteMemObject(block, QMRangeSpec(1, 3)), R(1, 3)); },
        [&] { text.SetShowInvisibles(true); },
        [&] { text.SetSmartQuotes(true); },
        [&] { text.SetBackgroundColor(QMColor(1, 2, 3)); },
        [&] { text.SetForegroundColor(QMColor(1, 2, 3)); },
        [&] { text.SetInvisiblesColor(QMColor(1, 2, 3)); },
        [&] { text.SetStyleSheetID(QMStyleSheetID::QMStyleSheetIDWithValues(6, 6, true), QMRangeSpec(4, 4)); },
        [&] { text.SetElementOnRange(f.Element("Parenthetical"), QMRangeSpec(4, 4), QMKeepParentheses::kNo); },
        [&] { EXPECT_FALSE(text.IsTypefillEnabledFor(5)); },
    };
    for (const auto& edit : edits) edit();

    EXPECT_EQ(f.base->fText, "BOB\rwhispers\rHello");
    // Still 7: neither the style sheet with id 6 nor the Parenthetical element reached the
    // paragraph at 4.
    EXPECT_EQ(text.GetTypeCodeAt(4), 7);
    EXPECT_EQ(f.base->fFormatCalls, 0);
    EXPECT_FALSE(f.base->fShowInvisibles);
    EXPECT_FALSE(f.base->fSmartQuotes);
    EXPECT_EQ(f.base->fForeground, QMColor());
    EXPECT_EQ(delegate.asked,
              (std::vector<std::string>{"SetText", "DeleteText", "TypeText", "TheFontDesc", "FontDesc",
                                        "ParagraphDesc", "ScrapMemoryPaste", "ShowInvisibles", "SmartQuotes",
                                        "BackgroundColor", "ForegroundColor", "InvisiblesColor", "SetStyleSheetID",
                                        "ApplyElement", "TypefillEnabled"}));
    EXPECT_EQ(delegate.unregistered, 0);  // refused tokens were never registered
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);

    delegate.refuseAll = false;  // the same calls now go through
    text.DeleteRange(QMRangeSpec(0, 4));
    EXPECT_TRUE(text.IsTypefillEnabledFor(5));
    // The switches allow 7 as well, so it is the text that says no here, while it accepts 5, the
    // code of the cue.
    EXPECT_FALSE(text.IsTypefillEnabledFor(7));
    EXPECT_EQ(f.base->fText, "whispers\rHello");
    // One deletion and two typefill queries make three; the query that answers false is registered
    // and unregistered like the others.
    EXPECT_EQ(delegate.unregistered, 3);
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
    EXPECT_FALSE(delegate.IsForwarding());
}

TEST(QMSPTextEditProtocol, NestedEditsAreNotForwarded) {
    // The delegate outlives the script text, which detaches it as it goes.
    RecordingDelegate delegate;
    ScriptFixture f("BOB\rwhispers\rHello", {5, 7, 7});
    f.Text().SetCommandDelegate(&delegate);

    f.Text().SetElementOnRange(f.Element("Parenthetical"), QMRangeSpec(5, 5), QMKeepParentheses::kNo);
    EXPECT_EQ(f.base->fText, "BOB\r(whispers)\rHello");
    // One question is for the element and two are for the brackets put round "whispers". The
    // nested insertions are asked under the outer token's name, not as "SetText".
    EXPECT_EQ(delegate.asked, (std::vector<std::string>{"ApplyElement", "ApplyElement", "ApplyElement"}));
    ASSERT_EQ(delegate.sent.size(), 1u);  // the outer edit alone, as the peers replay it
    const std::string& token = delegate.sent[0];
    // Sixteen bytes are the 12 characters of the name and the four that StringBytes adds.
    EXPECT_EQ(token.substr(0, 16), StringBytes("ApplyElement"));
    // ... the element record, then the resolved range, the keep flag and an empty record.
    EXPECT_EQ(token.substr(token.size() - 14), Int32Bytes(5) + Int32Bytes(5) + BoolBytes(false) + Int32Bytes(0));
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
    EXPECT_FALSE(delegate.IsForwarding());

    f.Text().DeleteRange(QMRangeSpec(0, 4));  // the next top-level edit is sent again
    EXPECT_EQ(delegate.sent.size(), 2u);
}

TEST(QMSPTextEditProtocol, RefusedNestedEditLeavesTheOuterEditToEndForwarding) {
    // A delegate that refuses the nested insertions only.
    struct Nested : RecordingDelegate {
        int32_t calls = 0;
        // The base answer comes first, so the question is recorded even when it is refused here.
        // The counter reaches 1 for the outer edit, which passes, and 2 or more for the nested
        // ones, which fail.
        bool AllowEdit() override { return RecordingDelegate::AllowEdit() && ++calls == 1; }
    } nested;
    ScriptFixture f("BOB\rwhispers\rHello", {5, 7, 7});
    f.Text().SetCommandDelegate(&nested);
    f.Text().SetElementOnRange(f.Element("Parenthetical"), QMRangeSpec(5, 5), QMKeepParentheses::kNo);
    EXPECT_EQ(f.base->fText, "BOB\rwhispers\rHello");
    // The paragraph has become a Parenthetical (6) without its brackets: refusing the nested
    // insertions does not undo the outer edit.
    EXPECT_EQ(f.Text().GetTypeCodeAt(4), 6);
    EXPECT_EQ(nested.GetCurrentToken(), nullptr);
    EXPECT_FALSE(nested.IsForwarding());
}

TEST(QMSPTextEditProtocol, TokensCarryStraightQuotesAndClampedRanges) {
    RecordingDelegate delegate;
    ScriptFixture f("Hello", {4});
    // Set directly on the fake base, so no delegate is asked and no token is made for it.
    f.base->fSmartQuotes = true;
    f.Text().SetCommandDelegate(&delegate);

    // \x93 and \x94 are the curly quotes of Windows-1252. The local text keeps them, while the
    // token carries straight ones, and the start of -5 is clamped to 0.
    f.Text().InsertText("\x93Hi\x94 ", QMRangeSpec(-5, 0));
    EXPECT_EQ(f.base->fText, "\x93Hi\x94 Hello");
    ASSERT_EQ(delegate.sent.size(), 1u);
    EXPECT_EQ(delegate.sent[0],
              StringBytes("SetText") + StringBytes("\"Hi\" ") + Int32Bytes(0) + Int32Bytes(0) + BoolBytes(false) +
                  Int32Bytes(0));

    // The text is now 10 characters long, five inserted and five of "Hello", so the end of 1000
    // goes into the token as 10.
    f.Text().DeleteRange(QMRangeSpec(5, 1000));
    EXPECT_EQ(f.base->fText, "\x93Hi\x94 ");
    EXPECT_EQ(delegate.sent[1], StringBytes("DeleteText") + Int32Bytes(5) + Int32Bytes(10) + Int32Bytes(0) +
                                    Int32Bytes(0) + Int32Bytes(0));
}

TEST(QMSPTextEditProtocol, WithoutADelegateEditsRunAndTheDelegateHearsTheTextGo) {
    // Held by pointer so that the script can be destroyed while the delegate, declared later, is
    // still there to be checked.
    auto f = std::make_unique<ScriptFixture>("Hello", std::vector<int32_t>{4});
    f->Text().InsertText("Oh ", QMRangeSpec(0, 0));
    EXPECT_EQ(f->base->fText, "Oh Hello");
    RecordingDelegate delegate;
    f->Text().SetCommandDelegate(&delegate);
    f.reset();
    EXPECT_TRUE(delegate.detached);
}
