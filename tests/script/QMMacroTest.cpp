/*
 * Checks macros from their stored record to their effect while typing. Most typing tests use
 * MacroScript, which installs the macros, builds the shared parser from them and offers each
 * character to the handler before the text gets it. The handler either replaces the trigger, asks
 * for confirmation first, or lets the character through. The remaining tests cover the record
 * bytes, the shortcut codes and the lookup by digit key.
 */
#include "QMMacroHandler.h"

#include <gtest/gtest.h>

#include "QMException.h"
#include "QMMacroParser.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMStreamObjectVector.h"
#include "QMWholeVectorRecord.h"
#include "ScriptTestSupport.h"
#include "StreamBytes.h"
#include "QMTxEngine.h"
#include "TxTestGraphics.h"

namespace {

// The trigger doubles as the macro's name; tests that need the two to differ set the name
// afterwards.
QMMacroObject Macro(const std::string& trigger, const std::string& text, uint32_t flags = 0,
                    const std::string& activeIn = {}) {
    QMMacroObject macro;
    macro.SetName(trigger);
    macro.SetAlias(trigger);
    macro.SetText(text);
    macro.SetAliasFlags(flags);
    macro.SetActivateInList(activeIn);
    return macro;
}

// A script of one Action paragraph with the macros; typing goes through
// the alias handler first, as the script text's typing does.
struct MacroScript {
    MacroScript(std::vector<QMMacroObject> macros, const std::string& chars = "\r", int32_t element = 4)
        : f(chars, {element}), handler(f.Text()) {
        f.Text().GetTextData().GetMacros() = std::move(macros);
        // The parser is one shared instance and knows only the macros it was last built from. A
        // test with several scripts therefore has to finish typing in one before it makes the
        // next.
        QMMacroParser::Instance().Build(f.Text().GetTextData().GetMacros(), true);
        f.Text().SetSelection(QMGenericRange<int>(0, 0));
    }
    void Type(const std::string& chars) {
        for (const char c : chars) {
            // Return goes first to a waiting confirmation. If that uses it up, no return may reach
            // the text; otherwise it is handled like any other character.
            if (c == '\r' && handler.ReturnTyped()) continue;
            if (!handler.CharacterTyped(c)) f.Text().TypeText(std::string(1, c));
        }
    }
    std::string Chars() { return f.base->fText; }

    // The handler is made from this fixture's text, so the fixture has to be declared, and thus
    // built, first.
    ScriptFixture f;
    QMMacroHandler handler;
};

TEST(QMMacroTest, ARecordIsItsStringsThenItsOptionBits) {
    QMMacroObject macro = Macro("ext", "EXT. ", QMMacroObject::kWordOnly | QMMacroObject::kSmartReplace,
                                "Scene Heading\xFF");
    macro.SetName("Exterior");
    macro.SetElement("Scene Heading");
    macro.SetShortcut("0101");
    // Written by hand: name, text, element, next element, activate-in
    // list, shortcut, trigger, then the bits 9.
    const std::string fixture = StringBytes("Exterior") + StringBytes("EXT. ") + StringBytes("Scene Heading") +
                                StringBytes("") + StringBytes("Scene Heading\xFF") + StringBytes("0101") +
                                StringBytes("ext") + Int32Bytes(9);
    EXPECT_EQ(WriteToBytes(macro), fixture);
    QMMacroObject read;
    ReadFromBytes(fixture, read);
    EXPECT_EQ(WriteToBytes(read), fixture);
    EXPECT_EQ(read.GetShortcutText(), "Ctrl+1");
}

// The script's data record carries its macros under "mCRO"; the header
// record beside them needs the engine.
TEST(QMMacroTest, TheScriptsDataRecordCarriesItsMacros) {
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    ScriptFixture written("INT. A\r", {3});
    written.Text().GetTextData().GetMacros() = {Macro("ext", "EXT. ", QMMacroObject::kConfirm)};
    const std::string bytes = WriteToBytes(written.Text().GetTextData());
    const std::string record = StringBytes("ext") + StringBytes("EXT. ") + StringBytes("") + StringBytes("") +
                               StringBytes("") + StringBytes("") + StringBytes("ext") + Int32Bytes(2);
    // The search covers the number of macros, 1, followed by the record with its length, so a bare
    // record without its count would not be found.
    EXPECT_NE(bytes.find(Int32Bytes(1) + RecordBytes(record)), std::string::npos);
    ScriptFixture read("INT. A\r", {3});
    ReadFromBytes(bytes, read.Text().GetTextData());
    ASSERT_EQ(read.Text().GetTextData().GetMacros().size(), 1u);
    EXPECT_EQ(read.Text().GetTextData().GetMacros()[0].GetText(), "EXT. ");
    EXPECT_EQ(WriteToBytes(read.Text().GetTextData()), bytes);
}

TEST(QMMacroTest, AShortcutCodeAndItsTextGoBothWays) {
    QMMacroObject macro;
    // The first three places are flags for Shift, Ctrl and Alt, and the fourth is the key. So 0101
    // is Ctrl+1, and 110k is Ctrl+Shift+K.
    macro.SetShortcut("1111");
    EXPECT_EQ(macro.GetShortcutText(), "Ctrl+Shift+Alt+1");
    QMMacroObject parsed;
    parsed.SetShortcutFromText("Ctrl+Shift+Alt+1");
    EXPECT_EQ(parsed.GetShortcut(), "1111");
    macro.SetShortcut("110k");
    EXPECT_EQ(macro.GetShortcutText(), "Ctrl+Shift+K");
    EXPECT_TRUE(macro.MatchesKey('k', true, true, false));
    // The modifiers must match exactly: an extra Alt is enough to refuse the key.
    EXPECT_FALSE(macro.MatchesKey('k', true, true, true));
    // An empty text does not clear the shortcut; the earlier code stays.
    parsed.SetShortcutFromText("");
    EXPECT_EQ(parsed.GetShortcut(), "1111");
}

TEST(QMMacroTest, ADamagedRecordIsReportedAndKeepsTheList) {
    QMMacroList macros = {Macro("ext", "EXT. ")};
    // One macro whose first string claims more bytes than the record has.
    const std::string damaged = Int32Bytes(1) + RecordBytes(Int32Bytes(4000) + "Exte");
    QMWholeVectorRecord<QMMacroObject> record(macros);
    EXPECT_THROW(ReadFromBytes(damaged, record), QMException);
    // The failed read must leave the caller's list as it was, neither emptied nor half filled.
    ASSERT_EQ(macros.size(), 1u);
    EXPECT_EQ(macros[0].GetAlias(), "ext");
}

TEST(QMMacroTest, AnEmptyListMatchesNothingAndHasNoDigitMacros) {
    const QMMacroList none;
    QMMacroParser::Instance().Build(none, true);
    const QMMacroObject* found = nullptr;
    EXPECT_FALSE(QMMacroParser::Instance().Match(none, "t", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(QMGetMacroByDigitKey(none, '1', false), nullptr);
    const QMMacroList two = {Macro("a", "A"), Macro("b", "B")};
    // Digits count from one, so 2 picks the macro at index 1. Zero and characters that are not
    // digits pick none.
    EXPECT_EQ(QMGetMacroByDigitKey(two, '2', false), &two[1]);
    EXPECT_EQ(QMGetMacroByDigitKey(two, '0', false), nullptr);
    EXPECT_EQ(QMGetMacroByDigitKey(two, 'x', false), nullptr);
    MacroScript script({});
    script.Type("ext ");
    EXPECT_EQ(script.Chars(), "ext \r");
}

TEST(QMMacroTest, TriggersOverThirtyTwoCharactersNeverMatch) {
    const std::string longTrigger(33, 'q');
    const std::string fits(32, 'w');
    MacroScript script({Macro(longTrigger, "LONG"), Macro(fits, "FITS")});
    // The first 33 characters stay as typed. The 32 that follow are replaced although they adjoin
    // other letters, because that macro is not limited to whole words.
    script.Type(longTrigger + fits);
    EXPECT_EQ(script.Chars(), longTrigger + "FITS\r");
}

TEST(QMMacroTest, TypingTheTriggersLastLetterReplacesIt) {
    MacroScript script({Macro("ext", "EXT. ")});
    script.Type("ext");
    EXPECT_EQ(script.Chars(), "EXT. \r");
    // The caret ends up behind the five characters of the inserted text, ready for further typing.
    EXPECT_EQ(script.f.Text().GetSelectionRange().GetStart(), 5);
}

TEST(QMMacroTest, WholeWordTriggersWantAWordBreakAfterTheCaret) {
    MacroScript inside({Macro("ext", "EXT. ", QMMacroObject::kWordOnly)}, "ra\r");
    inside.Type("t");  // "tra": the trigger is not typed as a word
    inside.f.Text().SetSelection(QMGenericRange<int>(0, 0));
    // The last three letters typed are the trigger, but the caret stands directly before more
    // letters, so no word ends there and nothing is replaced.
    inside.Type("next");
    EXPECT_EQ(inside.Chars(), "nexttra\r");
    MacroScript atEnd({Macro("ext", "EXT. ", QMMacroObject::kWordOnly)});
    atEnd.Type("ext");
    EXPECT_EQ(atEnd.Chars(), "EXT. \r");
}

TEST(QMMacroTest, MatchCaseTellsCapitalsApart) {
    MacroScript exact({Macro("Ext", "EXT. ", QMMacroObject::kMatchCase)});
    exact.Type("ext");
    EXPECT_EQ(exact.Chars(), "ext\r");
    MacroScript folded({Macro("ext", "EXT. ")});
    // Without the match-case option, capitals in the typed word make no difference, whichever way
    // they are mixed.
    folded.Type("eXT");
    EXPECT_EQ(folded.Chars(), "EXT. \r");
}

TEST(QMMacroTest, AWordBreakReplacesAWordInAnyElementAndIsTypedAfter) {
    // Active only in Scene Heading (3), typed in Action (4).
    MacroScript script({Macro("int", "INT.", 0, "Scene Heading\xFF")});
    script.Type("in");
    // The last letter completes the trigger, but the macro is not active in Action, so nothing is
    // replaced yet.
    script.Type("t");
    EXPECT_EQ(script.Chars(), "int\r");
    // The space takes the word-break route, which does not look at the active elements. It
    // replaces the word and is then typed itself, giving the macro text and one space.
    script.Type(" ");
    EXPECT_EQ(script.Chars(), "INT. \r");
    MacroScript active({Macro("int", "INT.", 0, "Scene Heading\xFF")}, "\r", 3);
    active.Type("int");
    EXPECT_EQ(active.Chars(), "INT.\r");
}

TEST(QMMacroTest, ConfirmShowsTheMacroUntilReturnOrAnotherKey) {
    MacroScript script({Macro("ext", "EXT. ", QMMacroObject::kConfirm)});
    script.Type("ext");
    EXPECT_EQ(script.Chars(), "ext\r");
    EXPECT_TRUE(script.handler.IsConfirmationPending());
    // The handler takes this Return as the answer, so the text still has just the one return it
    // started with.
    script.Type("\r");
    EXPECT_EQ(script.Chars(), "EXT. \r");
    EXPECT_FALSE(script.handler.IsConfirmationPending());

    MacroScript dismissed({Macro("ext", "EXT. ", QMMacroObject::kConfirm)});
    // The extra letter ends the confirmation and is typed as usual, leaving the trigger
    // unreplaced.
    dismissed.Type("exta");
    EXPECT_FALSE(dismissed.handler.IsConfirmationPending());
    EXPECT_EQ(dismissed.Chars(), "exta\r");

    // Completed by a space on the word-break route: Return replaces the
    // trigger, the space stays after the macro.
    MacroScript word({Macro("ext", "EXT.", QMMacroObject::kConfirm | QMMacroObject::kWordOnly, "Nowhere\xFF")});
    word.Type("ext ");
    EXPECT_TRUE(word.handler.IsConfirmationPending());
    word.Type("\r");
    EXPECT_EQ(word.Chars(), "EXT. \r");
}

}  // namespace
