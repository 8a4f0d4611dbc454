/*
 * Checks which character cues gain or lose the "(CONT'D)" mark, depending on who spoke before them
 * in the scene. The tests run the processor directly over the whole text, through Perform on what
 * is pending, or through idle ticks. A cue that holds the caret is skipped, so the caret is put
 * back into the first heading before a pass that should reach all cues.
 */
#include "QMAutoContinueds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QPIdleActionInvokers.h"
#include "QPPeriodicActionFactory.h"
#include "ScriptTestSupport.h"

namespace {

// Style ids are element type codes: 3 heading, 4 action, 5 cue, 7 speech.
struct Paragraph {
    int32_t style;
    std::string text;
};

struct ContinuedsFixture {
    // Puts returns between the paragraphs but none after the last: a heading "INT. A" and a cue
    // "BOB" become "INT. A\rBOB" with the styles 3 and 5. The script fixture needs the joined text
    // and styles, so it is created here in the body and held by pointer.
    explicit ContinuedsFixture(const std::vector<Paragraph>& paragraphs) {
        std::string text;
        std::vector<int32_t> styles;
        for (const Paragraph& p : paragraphs) {
            text += (text.empty() ? "" : "\r") + p.text;
            styles.push_back(p.style);
        }
        f = std::make_unique<ScriptFixture>(text, styles);
        f->script->GetMoreContinued().SetDocumentDefaults();  // "(CONT'D)"
        f->base->SetSelection({0, 0});
    }
    void ProcessAll() {
        // Marking a cue is itself an edit and can move the caret, so a second pass has to start
        // from the heading again.
        f->base->SetSelection({0, 0});
        f->script->GetAutoContinueds().ProcessRange(f->Text().GetDocumentRange());
    }
    std::string Text() const { return f->base->fText; }
    std::unique_ptr<ScriptFixture> f;
};

}  // namespace

TEST(QMAutoContinueds, CuesGetAndLoseTheMarkByWhoSpokeBefore) {
    struct Case {
        const char* name;
        std::vector<Paragraph> script;
        std::string expected;
    };
    // The mark goes behind an extension, as in "bob (O.S.) (CONT'D)", and a cue that already ends
    // in a space gets no second one. A voice-over cue is neither marked nor counted as the same
    // speaker for the next cue. The literals with \x92 are split because D is a hex digit and
    // would otherwise be read as part of the escape.
    const std::vector<Case> cases = {
        {"repeat after action", {{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {4, "He sits."}, {5, "BOB"}, {7, "ho"}},
         "INT. A\rBOB\rhi\rHe sits.\rBOB (CONT'D)\rho"},
        {"speaker between", {{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {5, "AMY"}, {7, "yo"}, {5, "BOB"}, {7, "ho"}},
         "INT. A\rBOB\rhi\rAMY\ryo\rBOB\rho"},
        {"voice-over breaks the chain",
         {{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {5, "bob (v.o.)"}, {7, "x"}, {5, "BOB"}, {7, "ho"}},
         "INT. A\rBOB\rhi\rbob (v.o.)\rx\rBOB\rho"},
        {"first cue of a scene", {{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {3, "INT. B"}, {5, "BOB"}, {7, "ho"}},
         "INT. A\rBOB\rhi\rINT. B\rBOB\rho"},
        {"case differs, extension kept", {{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {5, "bob (O.S.)"}},
         "INT. A\rBOB\rhi\rbob (O.S.) (CONT'D)"},
        {"cue ending in a space", {{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {5, "BOB "}, {7, "ho"}},
         "INT. A\rBOB\rhi\rBOB (CONT'D)\rho"},
        {"curly apostrophe counts", {{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {5, "BOB (CONT\x92" "D)"}},
         "INT. A\rBOB\rhi\rBOB (CONT\x92" "D)"},
        {"stale mark goes, the return stays",
         {{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {5, "AMY (CONT'D)"}, {7, "yo"}},
         "INT. A\rBOB\rhi\rAMY\ryo"},
        {"text typed after the mark stays",
         {{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {5, "AMY (CONT'D) (O.S.)"}, {7, "yo"}},
         "INT. A\rBOB\rhi\rAMY (O.S.)\ryo"},
        {"a mark without its space is the writer's", {{3, "INT. A"}, {5, "AMY(CONT'D)"}, {7, "yo"}},
         "INT. A\rAMY(CONT'D)\ryo"},
    };
    for (const Case& c : cases) {
        ContinuedsFixture fixture(c.script);
        fixture.ProcessAll();
        EXPECT_EQ(fixture.Text(), c.expected) << c.name;
        // A second pass finds nothing left to do.
        fixture.ProcessAll();
        // A mark that the first pass added must be recognised by the second, or the cue would
        // collect another one.
        EXPECT_EQ(fixture.Text(), c.expected) << c.name;
    }
}

TEST(QMAutoContinueds, TheCueHoldingTheCaretIsLeftAloneUntilTheCaretLeaves) {
    ContinuedsFixture fixture({{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {4, "He sits."}, {5, "BOB"}, {7, "ho"}});
    // The speech is part of the search because BOB occurs twice: "BOB\rho" matches just the second
    // cue, as the first is followed by "hi". The caret then goes between its O and its last B.
    const int32_t cue = fixture.f->Find("BOB\rho");
    fixture.f->base->SetSelection({cue + 2, cue + 2});
    QMAutoContinuedsProcessor& processor = fixture.f->script->GetAutoContinueds();
    processor.ProcessRange(fixture.f->Text().GetDocumentRange());
    EXPECT_EQ(fixture.Text(), "INT. A\rBOB\rhi\rHe sits.\rBOB\rho");
    // The skipped cue stays pending and is marked once the caret left it.
    ASSERT_TRUE(processor.HasPendingWork());
    fixture.f->base->SetSelection({0, 0});
    // Perform is given no range, so the cue is reached only because the earlier pass left it
    // pending.
    processor.Perform();
    EXPECT_EQ(fixture.Text(), "INT. A\rBOB\rhi\rHe sits.\rBOB (CONT'D)\rho");
}

// The factory is installed before the fixture is built and unset after the inner block has
// destroyed it, so the script never outlives the factory.
TEST(QMAutoContinueds, TheIdleLoopMarksCuesAndTakesItsWorkOff) {
    QPPeriodicActionFactory factory;
    QMPeriodicActionFactory::SetInstance(&factory);
    {
        ContinuedsFixture fixture({{3, "INT. A"}, {5, "BOB"}, {7, "hi"}, {4, "He sits."}, {5, "BOB"}, {7, "ho"}});
        QMAutoContinuedsProcessor& processor = fixture.f->script->GetAutoContinueds();
        // An edit makes work: the new action line.
        fixture.f->Text().InsertText("Rain.\r", QMRangeSpec(fixture.f->Find("He sits."), fixture.f->Find("He sits.")));
        fixture.f->base->SetSelection({0, 0});
        ASSERT_TRUE(processor.HasPendingWork());
        QPBaseIdleActionInvoker::ResetAll();
        // Just short of the idle time: the text must still be unmarked here, while the tick of 500
        // below marks the cue.
        QPBaseIdleActionInvoker::TickAll(499);
        EXPECT_EQ(fixture.Text(), "INT. A\rBOB\rhi\rRain.\rHe sits.\rBOB\rho");
        QPBaseIdleActionInvoker::TickAll(500);
        EXPECT_EQ(fixture.Text(), "INT. A\rBOB\rhi\rRain.\rHe sits.\rBOB (CONT'D)\rho");
        // Its own edit is looked at once more in the next idle period, then
        // nothing is left pending.
        fixture.f->base->SetSelection({0, 0});
        QPBaseIdleActionInvoker::ResetAll();
        QPBaseIdleActionInvoker::TickAll(500);
        EXPECT_FALSE(processor.HasPendingWork());

        // Switching the setting off takes the marks away.
        QMMoreContinued settings = fixture.f->script->GetMoreContinued();
        settings.automaticCharacterContinueds = false;
        // The text is compared with no tick or Perform in between, so the marks must be gone by
        // the time this call returns.
        fixture.f->script->SetMoreContinued(settings);
        EXPECT_EQ(fixture.Text(), "INT. A\rBOB\rhi\rRain.\rHe sits.\rBOB\rho");
    }
    QMPeriodicActionFactory::SetInstance(nullptr);
}
