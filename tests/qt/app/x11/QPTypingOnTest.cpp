// A writer who types on, with real key events (xdotool) in a new script
// of the real program: a Return in an empty paragraph opens the element
// list, and the sentence typed after it keeps every letter and its
// element; "fade out." ends a scene as "cut to:" does; a heading typed
// whole from the places the script knows leaves no list behind.
// Screenshots: build/screenshots/typing-on-*.png.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMTestSupport.h"
#include "QMTypefillMgr.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPSPDocument.h"
#include "QPTypefillWindow.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

using Texts = std::vector<std::string>;

QString Typed(const char* text) { return QStringLiteral("type --delay 40 '%1'").arg(QString::fromUtf8(text)); }
QString Keys(const char* keys) { return QStringLiteral("key --delay 80 ") + QString::fromUtf8(keys); }

class QPTypingOnTest : public testing::Test {
protected:
    void SetUp() override {
        QM_NEEDS_X_SERVER();
        QMRegistryStore::ResetDefault();
        program = std::make_unique<StartedProgram>();
        QPMainFrame& frame = program->Frame();
        ASSERT_TRUE(SendWhile(frame, {Keys("ctrl+n")}, [&] { return frame.GetDocumentWindows().Active() != nullptr; }));
        window = frame.GetDocumentWindows().Active();
        ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
        popup = QPTypefillWindow::Installed();
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        program.reset();
        QMRegistryStore::ResetDefault();
    }
    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    // Sends the runs; then waits until the last paragraph reads `last`.
    bool TypeUntil(const QStringList& runs, const std::string& last) {
        SendWhile(window->GetTextWindow(), runs, [] { return true; });
        return WaitFor([&] { return ParagraphsOf(Script()).back() == last; }, 3000);
    }
    void Screenshot(const char* name) {
        SaveScreenshot((std::string("typing-on-") + name + ".png").c_str());
    }

    std::unique_ptr<StartedProgram> program;
    QPChildFrame* window = nullptr;
    QPTypefillWindow* popup = nullptr;
};

// Return after an action gives a new action; Return again in it opens the
// element list. The writer does not look and types the next sentence: the
// list goes, the paragraph stays Action and every letter is there, the
// first one ("T", Transition's letter in the list) too. The same after a
// transition: the heading typed after Return keeps its "T".
TEST_F(QPTypingOnTest, TypingOnAfterTheElementListOpensKeepsEveryLetterAndTheElement) {
    ASSERT_TRUE(TypeUntil({Typed("INT. KITCHEN - NIGHT"), Keys("Return"), Typed("The kettle boils."),
                           Keys("Return Return")},
                          ""));
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); })) << "the element list opens";
    Screenshot("element-list");
    EXPECT_TRUE(TypeUntil({Typed("Tom sits down.")}, "Tom sits down.")) << ParagraphsOf(Script()).back();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(ParagraphsOf(Script()), (Texts{"INT. KITCHEN - NIGHT", "The kettle boils.", "Tom sits down."}));
    EXPECT_EQ(ElementsOf(Script()), (Texts{"Scene Heading", "Action", "Action"}));

    ASSERT_TRUE(TypeUntil({Keys("Return"), Typed("CUT TO:")}, ""));
    ASSERT_EQ(ElementsOf(Script()).back(), "Scene Heading");
    ASSERT_TRUE(TypeUntil({Keys("Return")}, ""));
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); })) << "the element list opens";
    EXPECT_TRUE(TypeUntil({Typed("TOWER ROOM - NIGHT")}, "TOWER ROOM - NIGHT")) << ParagraphsOf(Script()).back();
    Screenshot("typed-on");
    EXPECT_EQ(ParagraphsOf(Script()), (Texts{"INT. KITCHEN - NIGHT", "The kettle boils.", "Tom sits down.",
                                             "CUT TO:", "TOWER ROOM - NIGHT"}));
    EXPECT_EQ(ElementsOf(Script()), (Texts{"Scene Heading", "Action", "Action", "Transition", "Scene Heading"}));
}

// The list still chooses: Down moves to the row after the current
// element, Return applies it, and the next letters go into that element.
TEST_F(QPTypingOnTest, TheElementListStillChoosesWithTheArrowsAndReturn) {
    ASSERT_TRUE(TypeUntil({Typed("INT. KITCHEN - NIGHT"), Keys("Return"), Typed("The kettle boils."),
                           Keys("Return Return")},
                          ""));
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    ASSERT_TRUE(TypeUntil({Keys("Down Return")}, ""));
    EXPECT_TRUE(WaitFor([&] { return !popup->isVisible() && ElementsOf(Script()).back() == "Character"; }))
        << ElementsOf(Script()).back();
    EXPECT_TRUE(TypeUntil({Typed("TOM")}, "TOM"));
    EXPECT_EQ(ElementsOf(Script()), (Texts{"Scene Heading", "Action", "Character"}));
}

// "fade out." typed as an action ends the scene as a transition, as
// "CUT TO:" does, with a heading after it, and one Undo gives the action
// back; an action that only ends in "out." stays an action.
TEST_F(QPTypingOnTest, FadeOutWithAFullStopBecomesATransition) {
    ASSERT_TRUE(TypeUntil({Typed("INT. KITCHEN - NIGHT"), Keys("Return"), Typed("They walk out."), Keys("Return"),
                           Typed("fade out.")},
                          ""));
    Screenshot("fade-out");
    EXPECT_EQ(ParagraphsOf(Script()), (Texts{"INT. KITCHEN - NIGHT", "They walk out.", "fade out.", ""}));
    EXPECT_EQ(ElementsOf(Script()), (Texts{"Scene Heading", "Action", "Transition", "Scene Heading"}));
    EXPECT_TRUE(TypeUntil({Keys("ctrl+z")}, "fade out"));
    EXPECT_EQ(ElementsOf(Script()), (Texts{"Scene Heading", "Action", "Action"}));
}

// The script knows two places and a time; the writer types a whole
// heading from them in lower case. The list that offered the time goes
// when the time is typed out: nothing is left to complete.
TEST_F(QPTypingOnTest, AHeadingTypedOutLeavesNoListUp) {
    ASSERT_TRUE(TypeUntil({Typed("INT. KITCHEN - NIGHT"), Keys("Return"), Typed("The kettle boils."), Keys("Return"),
                           Typed("INT. KITCHEN GARDEN - DAY"), Keys("Return"), Typed("Rain."), Keys("Return")},
                          ""));
    ASSERT_FALSE(popup->isVisible());
    ASSERT_TRUE(TypeUntil({Typed("int. kitchen - night")}, "int. kitchen - night"));
    EXPECT_EQ(ElementsOf(Script()).back(), "Scene Heading");
    QCoreApplication::processEvents();
    Screenshot("heading-typed-out");
    EXPECT_FALSE(popup->isVisible()) << "rows: " << popup->List().count();
    EXPECT_EQ(QMTypefillMgr::Instance()->GetState(), 0);
    // Return goes on to the action as ever.
    ASSERT_TRUE(TypeUntil({Keys("Return"), Typed("Dark.")}, "Dark."));
    EXPECT_EQ(ElementsOf(Script()).back(), "Action");
}

}  // namespace
