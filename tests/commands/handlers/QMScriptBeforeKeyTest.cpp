// Keys of a script pane that the script acts on before the text object
// types them: element shortcuts, Return, Backspace and Delete, the full
// stop after INT/EXT, the colon after a transition's words, macros and
// their aliases. Every key
// goes through the pane's key-handler factory, as the script window's keys
// do, into a script over the real text object with its undo.

#include <gtest/gtest.h>

#include <memory>

#include "AlertRecorder.h"
#include "QMFontDesc.h"
#include "QMFontStyle.h"
#include "QMMacroObject.h"
#include "QMMacroParser.h"
#include "QMMoreContinued.h"
#include "QMScriptPaneKeyHandlers.h"
#include "QMUserLiason.h"
#include "TypefillScript.h"

namespace {

namespace BeforeKeys = QMKeyCodes;

QMKeyEvent BeforeKeyOf(uint32_t code, QMModifiers modifiers = QMModifiers::kNone) {
    return QMKeyEvent(modifiers, 0, QMKey::QMKeyFromCode(code));
}

QMKeyEvent BeforeCharOf(char c) {
    return QMKeyEvent(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0));
}

class BeforeKeyBeeps : public QMNullUserLiason {
public:
    void Beep(int) override { ++beeps; }
    int beeps = 0;
};

class QMScriptBeforeKeyTest : public ::testing::Test {
protected:
    QMScriptBeforeKeyTest() {
        QMElementList& list = s.script->GetElementList();
        const char* returns[][2] = {{"Scene Heading", "Action"}, {"Action", "Action"},
                                    {"Character", "Dialogue"},   {"Parenthetical", "Dialogue"},
                                    {"Dialogue", "Action"},      {"Transition", "Scene Heading"}};
        for (const auto& [name, next] : returns) Edit(list, name).SetReturnKey(next);
        Edit(list, "Scene Heading").SetShortcut("1");
        Edit(list, "Action").SetShortcut("2");
        program = QMUserLiason::Instance();
        QMUserLiason::SetInstance(&liason);
    }
    ~QMScriptBeforeKeyTest() override { QMUserLiason::SetInstance(program); }

    static QMElement& Edit(QMElementList& list, const char* name) {
        for (int32_t i = 0; i < list.GetCount(); ++i)
            if (list.At(i).GetName() == name) return list.At(i);
        throw std::runtime_error(name);
    }
    void Press(QMKeyEvent event) { keys.CreateKeyHandler(s.pane, event)->HandleKey(); }
    void Press(uint32_t code, QMModifiers modifiers = QMModifiers::kNone) { Press(BeforeKeyOf(code, modifiers)); }
    void Control(char c, QMModifiers more = QMModifiers::kNone) {
        Press(QMKeyEvent(QMModifiers::kControl | more, 0, QMKey::QMKeyFromCharacter(c, c)));
    }
    void Type(const std::string& chars) {
        for (const char c : chars) Press(BeforeCharOf(c));
    }
    // One Action paragraph (and one after it) with the caret at `caret`.
    void PutAction(const std::string& text, int32_t caret) {
        s.PutWithCaretIn({{text, "Action"}, {"After.", "Action"}}, 0);
        s.Text().SetSelection({caret, caret});
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        const std::string chars = s.Chars();
        for (int32_t at = 0; at <= static_cast<int32_t>(chars.size()); ++at)
            if (at == 0 || chars[at - 1] == '\r') names.push_back(s.Name(at));
        return names;
    }

    TypefillScript s;
    QMScriptPaneKeyHandlerFactory keys{s.Text()};
    BeforeKeyBeeps liason;
    QMUserLiason* program = nullptr;
};

using BeforeKeyNames = std::vector<std::string>;

struct ShortcutCase {
    const char* name;
    int32_t caret;
    QMModifiers modifiers;
    const char* chars;
    BeforeKeyNames elements;
    int32_t caretAfter;
};

// Control with the Scene Heading's shortcut makes room for a heading at the
// caret; with Shift the whole paragraph becomes one.
TEST_F(QMScriptBeforeKeyTest, AnElementShortcutStartsAParagraphOfItsElementInOneUndoStep) {
    const auto none = QMModifiers::kNone;
    const ShortcutCase cases[] = {
        {"middle", 5, none, "Walks\r\r here.\rAfter.", {"Action", "Scene Heading", "Action", "Action"}, 6},
        {"end", 11, none, "Walks here.\r\rAfter.", {"Action", "Scene Heading", "Action"}, 12},
        {"start", 0, none, "\rWalks here.\rAfter.", {"Scene Heading", "Action", "Action"}, 0},
        {"shift", 5, QMModifiers::kShift, "Walks here.\rAfter.", {"Scene Heading", "Action"}, 5},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.name);
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        PutAction("Walks here.", c.caret);
        const size_t steps = s.undoStack.undo.size();
        Control('1', c.modifiers);
        EXPECT_EQ(s.Chars(), c.chars);
        EXPECT_EQ(Names(), c.elements);
        EXPECT_EQ(s.Caret(), c.caretAfter);
        ASSERT_EQ(s.undoStack.undo.size(), steps + 1);
        s.undoStack.UndoLast();
        EXPECT_EQ(s.Chars(), "Walks here.\rAfter.");
        EXPECT_EQ(Names(), (BeforeKeyNames{"Action", "Action"}));
    }
}

// An action put into the middle of a speech leaves the rest of the speech
// with its speaker's cue.
TEST_F(QMScriptBeforeKeyTest, AnActionShortcutInsideASpeechCuesTheRestOfIt) {
    s.PutWithCaretIn({{"BOB", "Character"}, {"Hello there.", "Dialogue"}, {"After.", "Action"}}, 1);
    s.Text().SetSelection({10, 10});
    Control('2');
    EXPECT_EQ(s.Chars(), "BOB\rHello \r\rBOB\rthere.\rAfter.");
    EXPECT_EQ(Names(), (BeforeKeyNames{"Character", "Dialogue", "Action", "Character", "Dialogue", "Action"}));
    EXPECT_EQ(s.Caret(), 11);
}

struct RecueCase {
    const char* name;
    bool automatic;
    const char* mark;
    const char* chars;
};

// With automatic character continueds on, the cue given to the rest of a
// broken speech says that the speaker goes on.
TEST_F(QMScriptBeforeKeyTest, TheCueOfABrokenSpeechCarriesTheContinuedMark) {
    const RecueCase cases[] = {
        {"automatic", true, "(CONT'D)", "BOB\rHello \r\rBOB (CONT'D)\rthere.\rAfter."},
        {"off", false, "(CONT'D)", "BOB\rHello \r\rBOB\rthere.\rAfter."},
        {"no mark", true, "", "BOB\rHello \r\rBOB\rthere.\rAfter."},
    };
    for (const RecueCase& c : cases) {
        SCOPED_TRACE(c.name);
        s.script->GetMoreContinued().SetContinuedText(c.mark);
        s.script->GetMoreContinued().automaticCharacterContinueds = c.automatic;
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.PutWithCaretIn({{"BOB", "Character"}, {"Hello there.", "Dialogue"}, {"After.", "Action"}}, 1);
        s.Text().SetSelection({10, 10});
        const size_t steps = s.undoStack.undo.size();
        Control('2');
        EXPECT_EQ(s.Chars(), c.chars);
        EXPECT_EQ(Names(), (BeforeKeyNames{"Character", "Dialogue", "Action", "Character", "Dialogue", "Action"}));
        ASSERT_EQ(s.undoStack.undo.size(), steps + 1);
        s.undoStack.UndoLast();
        EXPECT_EQ(s.Chars(), "BOB\rHello there.\rAfter.");
    }
}

// In a cue shown in capitals, a mark written in lower case keeps its case.
TEST_F(QMScriptBeforeKeyTest, ALowerCaseContinuedMarkIsNotShownInTheCuesCapitals) {
    s.script->GetMoreContinued().SetContinuedText("(cont'd)");
    s.PutWithCaretIn({{"bob", "Character"}, {"Hello there.", "Dialogue"}, {"After.", "Action"}}, 1);
    s.Text().ApplyFontDesc(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kAllCaps),
                           QMRangeSpec(0, s.Text().GetTextLength()), false);
    s.Text().SetSelection({10, 10});
    Control('2');
    const std::string shown =
        s.Tx().GetText(QMRangeSpec(0, s.Text().GetTextLength()), QMCaseStyles::kApply, QMObjectMarks::kKeep);
    EXPECT_EQ(shown, "BOB\rHELLO \r\rBOB (cont'd)\rTHERE.\rAFTER.");
}

struct ReturnCase {
    const char* text;
    const char* element;
    int32_t start, end;
    const char* chars;
    const char* newElement;  // of the paragraph at the caret afterwards
    int beeps;
};

TEST_F(QMScriptBeforeKeyTest, ReturnOpensTheNextElementAtTheEndAndBeepsOverAWholeParagraph) {
    const ReturnCase cases[] = {
        {"BOB", "Character", 3, 3, "BOB\r\rAfter.", "Dialogue", 0},
        {"(beat)", "Parenthetical", 5, 5, "(beat)\r\rAfter.", "Dialogue", 0},
        {"Walks.", "Action", 0, 6, "Walks.\rAfter.", "Action", 1},
        {"", "Dialogue", 0, 0, "\rAfter.", "Dialogue", 1},
        {"Walks on.", "Action", 5, 5, "Walks\r on.\rAfter.", "Action", 0},
        {"Walks.  ", "Action", 6, 6, "Walks.  \r\rAfter.", "Action", 0},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.text);
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.PutWithCaretIn({{c.text, c.element}, {"After.", "Action"}}, 0);
        s.Text().SetSelection({c.start, c.end});
        liason.beeps = 0;
        Press(BeforeKeys::kEnter);
        EXPECT_EQ(s.Chars(), c.chars);
        EXPECT_EQ(s.Name(s.Caret()), c.newElement);
        EXPECT_EQ(liason.beeps, c.beeps);
    }
}

struct HeadingCase {
    const char* typed;
    const char* element;
    const char* becomes;
};

// The full stop is typed either way; only INT, EXT and I/E alone in an
// Action paragraph make it a heading.
TEST_F(QMScriptBeforeKeyTest, AFullStopAfterIntExtOrIEInActionMakesAHeading) {
    const HeadingCase cases[] = {
        {"ext", "Action", "Scene Heading"}, {"INT", "Action", "Scene Heading"}, {"i/e", "Action", "Scene Heading"},
        {"extra", "Action", "Action"},      {"int", "Dialogue", "Dialogue"},    {"in", "Action", "Action"},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.PutWithCaretIn({{"", c.element}, {"After.", "Action"}}, 0);
        Type(std::string(c.typed) + ".");
        EXPECT_EQ(s.Chars(), std::string(c.typed) + ".\rAfter.");
        EXPECT_EQ(s.Name(0), c.becomes);
    }
}

TEST_F(QMScriptBeforeKeyTest, TheHeadingMadeByAFullStopIsOneUndoStep) {
    s.PutWithCaretIn({{"", "Action"}, {"After.", "Action"}}, 0);
    Type("ext");
    const size_t steps = s.undoStack.undo.size();
    Type(".");
    ASSERT_EQ(s.Name(0), "Scene Heading");
    // The heading and the typed full stop: each its own step.
    ASSERT_EQ(s.undoStack.undo.size(), steps + 2);
    s.undoStack.UndoLast();
    s.undoStack.UndoLast();
    EXPECT_EQ(s.Chars(), "ext\rAfter.");
    EXPECT_EQ(s.Name(0), "Action");
}

TEST_F(QMScriptBeforeKeyTest, AColonAfterATransitionsWordsCompletesItFromTheKeys) {
    s.PutWithCaretIn({{"", "Action"}, {"After.", "Action"}}, 0);
    Type("CUT TO");
    const size_t steps = s.undoStack.undo.size();
    Type(":");
    EXPECT_EQ(s.Chars(), "CUT TO:\r\rAfter.");
    EXPECT_EQ(Names(), (BeforeKeyNames{"Transition", "Scene Heading", "Action"}));
    ASSERT_EQ(s.undoStack.undo.size(), steps + 1);
    s.undoStack.UndoLast();
    EXPECT_EQ(s.Chars(), "CUT TO\rAfter.");
    EXPECT_EQ(s.Name(0), "Action");

    // Too long for a transition: the colon is only typed.
    s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
    s.PutWithCaretIn({{"", "Action"}, {"After.", "Action"}}, 0);
    Type("HE WALKS BACK INSIDE TO:");
    EXPECT_EQ(s.Chars(), "HE WALKS BACK INSIDE TO:\rAfter.");
    EXPECT_EQ(s.Name(0), "Action");
}

QMMacroObject AliasMacro(const std::string& alias, const std::string& text, uint32_t flags) {
    QMMacroObject macro;
    macro.SetName(alias);
    macro.SetAlias(alias);
    macro.SetText(text);
    macro.SetAliasFlags(flags);
    return macro;
}

struct CaseRule {
    const char* text;
    uint32_t flags;
    const char* typed;
    const char* result;
};

// The macro's text follows the case the trigger was typed in.
TEST_F(QMScriptBeforeKeyTest, AnAliasTypedInAScriptInsertsItsMacroInTheTriggersCase) {
    const uint32_t smart = QMMacroObject::kSmartReplace;
    const CaseRule cases[] = {
        {"by the sea", smart, "zq", "by the sea"},     {"by the sea", smart, "ZQ", "BY THE SEA"},
        {"by the sea", smart, "Zq", "By the sea"},     {"by the Sea", smart, "Zq", "by the Sea"},
        {"by the sea", smart, "zQ", "by the sea"},     {"by the sea", 0, "ZQ", "by the sea"},
        {"By The Sea", smart, "ZQ", "BY THE SEA"},
    };
    for (const CaseRule& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " typed " + c.typed);
        s.Text().GetTextData().GetMacros() = {AliasMacro("zq", c.text, c.flags)};
        QMMacroParser::Instance().Build(s.Text().GetTextData().GetMacros(), true);
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.PutWithCaretIn({{"", "Action"}, {"After.", "Action"}}, 0);
        Type(c.typed);
        EXPECT_EQ(s.Chars(), std::string(c.result) + "\rAfter.");
    }
}

// A macro with its own elements: typed in a paragraph of another element
// it goes into a new paragraph of its element, then a paragraph of its
// next element follows; trigger and macro go in one undo step.
TEST_F(QMScriptBeforeKeyTest, AMacrosElementsAndItsTriggerGoInOneUndoStep) {
    QMMacroObject macro = AliasMacro("zq", "EXT. SEA - DAY", QMMacroObject::kSmartReplace);
    macro.SetElement("Scene Heading");
    macro.SetNextElement("Action");
    s.Text().GetTextData().GetMacros() = {macro};
    QMMacroParser::Instance().Build(s.Text().GetTextData().GetMacros(), true);
    s.PutWithCaretIn({{"", "Dialogue"}, {"After.", "Action"}}, 0);
    Type("Hi z");
    const size_t steps = s.undoStack.undo.size();
    Type("q");
    EXPECT_EQ(s.Chars(), "Hi \rEXT. SEA - DAY\r\rAfter.");
    EXPECT_EQ(Names(), (BeforeKeyNames{"Dialogue", "Scene Heading", "Action", "Action"}));
    EXPECT_EQ(s.Caret(), 19);
    ASSERT_EQ(s.undoStack.undo.size(), steps + 1);
    s.undoStack.UndoLast();
    EXPECT_EQ(s.Chars(), "Hi z\rAfter.");
}

TEST_F(QMScriptBeforeKeyTest, AMacrosShortcutInsertsItAtTheCaret) {
    QMMacroObject macro = AliasMacro("", "(beat)", 0);
    macro.SetShortcut("010K");
    s.Text().GetTextData().GetMacros() = {macro};
    PutAction("Waits.", 6);
    Control('K');
    EXPECT_EQ(s.Chars(), "Waits.(beat)\rAfter.");
    // Another Control key with no macro types nothing.
    Control('J');
    EXPECT_EQ(s.Chars(), "Waits.(beat)\rAfter.");
}

// A macro typed into text shown in capitals shows as the macro holds it.
TEST_F(QMScriptBeforeKeyTest, AMacroInCapitalsTextKeepsItsOwnCase) {
    QMMacroObject macro = AliasMacro("", "(beat)", 0);
    macro.SetShortcut("010K");
    s.Text().GetTextData().GetMacros() = {macro};
    PutAction("waits ", 6);
    s.Text().ApplyFontDesc(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kAllCaps), QMRangeSpec(0, 6), false);
    s.Text().SetSelection({6, 6});
    Control('K');
    const std::string shown =
        s.Tx().GetText(QMRangeSpec(0, s.Text().GetTextLength()), QMCaseStyles::kApply, QMObjectMarks::kKeep);
    EXPECT_EQ(shown, "WAITS (beat)\rAfter.");
    // What the writer types after it is in the paragraph's capitals again.
    Type("x");
    EXPECT_EQ(s.Tx().GetText(QMRangeSpec(0, s.Text().GetTextLength()), QMCaseStyles::kApply, QMObjectMarks::kKeep),
              "WAITS (beat)X\rAfter.");
}

struct DeleteKeyCase {
    const char* name;
    Paragraphs paragraphs;
    int32_t caret;
    uint32_t key;
    const char* chars;
    BeforeKeyNames elements;
    int beeps;
};

// A deletion that would run a cue into its speech only beeps; within one
// element, or into an empty paragraph, the text object deletes as usual
// and the joined paragraph keeps one element throughout.
TEST_F(QMScriptBeforeKeyTest, BackspaceAndDeleteNeverJoinTwoElements) {
    const DeleteKeyCase cases[] = {
        {"backspace into a cue", {{"BOB", "Character"}, {"Hello.", "Dialogue"}}, 4, BeforeKeys::kBackspace,
         "BOB\rHello.", {"Character", "Dialogue"}, 1},
        {"delete out of a cue", {{"BOB", "Character"}, {"Hello.", "Dialogue"}}, 3, BeforeKeys::kForwardDelete,
         "BOB\rHello.", {"Character", "Dialogue"}, 1},
        {"two actions", {{"Walks.", "Action"}, {"Runs.", "Action"}}, 7, BeforeKeys::kBackspace, "Walks.Runs.",
         {"Action"}, 0},
        {"into an empty paragraph", {{"", "Action"}, {"Hello.", "Dialogue"}}, 1, BeforeKeys::kBackspace, "Hello.",
         {"Dialogue"}, 0},
        {"inside a speech", {{"BOB", "Character"}, {"Hello.", "Dialogue"}}, 5, BeforeKeys::kBackspace,
         "BOB\rello.", {"Character", "Dialogue"}, 0},
    };
    for (const DeleteKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.PutWithCaretIn(c.paragraphs, 0);
        s.Text().SetSelection({c.caret, c.caret});
        liason.beeps = 0;
        Press(c.key);
        EXPECT_EQ(s.Chars(), c.chars);
        EXPECT_EQ(Names(), c.elements);
        EXPECT_EQ(liason.beeps, c.beeps);
        // One element per paragraph, to its last character.
        for (int32_t at = 0; at < s.Text().GetTextLength(); ++at)
            EXPECT_EQ(s.Name(at), s.Name(s.Text().GetParagraphRange(at).GetStart())) << "at " << at;
    }
}

TEST_F(QMScriptBeforeKeyTest, BackspaceAtTheStartOfALockedPageShowsAnAlertAndChangesNothing) {
    QMDialogFactory* program = QMDialogFactory::Instance();
    auto alerts = std::make_unique<qmtest::AlertRecorder>();
    QMDialogFactory::SetInstance(alerts.get());
    s.PutWithCaretIn({{"Walks.", "Action"}, {"Runs.", "Action"}}, 0);
    s.Text().GetTextData().GetLockedPageMgr().SetRuns({QMPageRun(0, 0, 1, "1"), QMPageRun(7, 1, 1, "2")});
    s.Text().SetSelection({7, 7});
    const size_t steps = s.undoStack.undo.size();
    Press(BeforeKeys::kBackspace);
    // The key before the page start only deletes within the page before.
    s.Text().SetSelection({6, 6});
    Press(BeforeKeys::kBackspace);
    QMDialogFactory::SetInstance(program);
    EXPECT_EQ(alerts->alerts, std::vector<std::string>{QMLockedPageJoinText()});
    EXPECT_EQ(s.Chars(), "Walks\rRuns.");
    EXPECT_EQ(s.undoStack.undo.size(), steps + 1);
}

TEST_F(QMScriptBeforeKeyTest, BackspaceInAnEmptyParentheticalRemovesItInOneUndoStep) {
    s.PutWithCaretIn({{"BOB", "Character"}, {"()", "Parenthetical"}, {"Hello.", "Dialogue"}}, 0);
    s.Text().SetSelection({5, 5});
    const size_t steps = s.undoStack.undo.size();
    Press(BeforeKeys::kBackspace);
    EXPECT_EQ(s.Chars(), "BOB\rHello.");
    EXPECT_EQ(Names(), (BeforeKeyNames{"Character", "Dialogue"}));
    EXPECT_EQ(s.Caret(), 3);
    ASSERT_EQ(s.undoStack.undo.size(), steps + 1);
    // Undo gives the parenthetical back whole, element and all.
    s.undoStack.UndoLast();
    EXPECT_EQ(s.Chars(), "BOB\r()\rHello.");
    EXPECT_EQ(Names(), (BeforeKeyNames{"Character", "Parenthetical", "Dialogue"}));
    for (int32_t at = 0; at < s.Text().GetTextLength(); ++at)
        EXPECT_EQ(s.Name(at), s.Name(s.Text().GetParagraphRange(at).GetStart())) << "at " << at;
}

// Shift+Control+Backspace takes the text of the selection's paragraphs
// away; the paragraphs stay, empty, with their elements.
TEST_F(QMScriptBeforeKeyTest, ShiftControlBackspaceEmptiesTheSelectionsParagraphsInOneUndoStep) {
    struct {
        const char* name;
        int32_t start, end;
        const char* chars;
    } const cases[] = {
        {"caret", 8, 8, "BOB\r\rAfter."},
        {"range", 1, 8, "\rAfter."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.PutWithCaretIn({{"BOB", "Character"}, {"Hello there.", "Dialogue"}, {"After.", "Action"}}, 0);
        s.Text().SetSelection({c.start, c.end});
        const size_t steps = s.undoStack.undo.size();
        Press(BeforeKeys::kBackspace, QMModifiers::kShift | QMModifiers::kControl);
        EXPECT_EQ(s.Chars(), c.chars);
        ASSERT_EQ(s.undoStack.undo.size(), steps + 1);
        s.undoStack.UndoLast();
        EXPECT_EQ(s.Chars(), "BOB\rHello there.\rAfter.");
        EXPECT_EQ(Names(), (BeforeKeyNames{"Character", "Dialogue", "Action"}));
    }
    // With the caret the emptied paragraph keeps its element.
    s.Text().SetSelection({8, 8});
    Press(BeforeKeys::kBackspace, QMModifiers::kShift | QMModifiers::kControl);
    EXPECT_EQ(Names(), (BeforeKeyNames{"Character", "Dialogue", "Action"}));
}

}  // namespace
