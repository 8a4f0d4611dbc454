// The script print manager's decisions before printing, against scripted
// print dialogs, pre-scan questions and Format Assistant checks, with the
// settings in a file of a temporary folder; and what reaches the printer.

#include "QMScriptPrintMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QMCommonDialogFactory.h"
#include "QMFormatAssistantCheck.h"
#include "QMFilePlatformDocument.h"
#include "QMFormatAssistantFactory.h"
#include "QMHeaderFooterMarginCheck.h"
#include "QMMultiPageText.h"
#include "QMPrintFactory.h"
#include "QMPreference.h"
#include "QMPreferencesFactory.h"
#include "QMPrintOptions.h"
#include "QMRecordingPrintContext.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"
#include "StripsPrintFactory.h"
#include "ScriptDocumentSupport.h"

namespace {

using Calls = std::vector<std::string>;

// What the writer does in each window, and what the windows noted.
struct Script {
    // The defaults confirm the print dialog, print at once and tick nothing, so a test sets just
    // what it wants different.
    bool confirmPrint = true;
    QMPreScanChoice choice = QMPreScanChoice::kPrintNow;
    bool doNotAsk = false;
    bool turnOff = false;
    bool checkAnswer = true;
    // One list for all windows, so their order is checked as well as whether they appeared.
    Calls shown;
};

class ScriptedPrintDialog : public QMPrintDialog {
public:
    explicit ScriptedPrintDialog(Script& script) : fScript(script) {}
    bool RunDialog(QMPrintSpec& spec) override {
        fScript.shown.push_back("print dialog");
        // Confirming narrows the job to page 1; cancelling leaves the settings as they were.
        if (fScript.confirmPrint) spec.SetPageRange("1");
        return fScript.confirmPrint;
    }

private:
    Script& fScript;
};

// Like the other fakes here it refers to the fixture's Script instead of copying it. A test can
// therefore change the answers after the factories are installed, and what a window noted outlives
// the window.
class ScriptedDialogs : public QMCommonDialogFactory {
public:
    explicit ScriptedDialogs(Script& script) : fScript(script) {}
    bool ChooseFont(QMFontDesc&) override { return false; }
    std::unique_ptr<QMPrintDialog> CreatePrintDialog(QMDocument*) override {
        return std::make_unique<ScriptedPrintDialog>(fScript);
    }

private:
    Script& fScript;
};

class ScriptedQuestion : public QMPreScanDialogImp {
public:
    explicit ScriptedQuestion(Script& script) : fScript(script) {}
    QMPreScanChoice Run() override {
        fScript.shown.push_back("question");
        return fScript.choice;
    }
    // Both ticks are reported whatever the choice was, even for a closed question, so it is up to
    // the manager to disregard them then.
    bool GetDoNotAsk() const override { return fScript.doNotAsk; }
    bool GetTurnOff() const override { return fScript.turnOff; }

private:
    Script& fScript;
};

class ScriptedAssistant : public QMNullFormatAssistantFactory {
public:
    explicit ScriptedAssistant(Script& script) : fScript(script) {}
    std::unique_ptr<QMPreScanDialogImp> CreatePreScanDialog() override {
        return std::make_unique<ScriptedQuestion>(fScript);
    }

private:
    Script& fScript;
};

class ScriptedCheck : public QMFormatAssistantCheck {
public:
    explicit ScriptedCheck(Script& script) : fScript(script) {}
    // Stands in for the whole scan: true lets printing go on, false gives it up.
    bool RunBeforePrinting(QMSPText&) override {
        fScript.shown.push_back("scan");
        return fScript.checkAnswer;
    }

private:
    Script& fScript;
};

// A platform document whose path the test sets.
class Peer : public QMFilePlatformDocument {
public:
    using QMFilePlatformDocument::QMFilePlatformDocument;
    using QMFilePlatformDocument::SetPathName;
};

// Print settings whose every job goes to one recording context.
class RecordingSpec : public QMPrintSpecImp {
public:
    QMPrintContext CreatePrintContext() override { return context; }
    QMPrintContext context;
};

class QMScriptPrintMgrTest : public testing::Test {
protected:
    QMScriptPrintMgrTest() {
        // The members are built by now, so the configuration folder already points to the
        // temporary one when the store and the preferences start afresh.
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
        // Dropped once the new preferences are in place, so no switch of an earlier test is
        // carried over.
        QMPrintOptions::ResetInstance();
        QMCommonDialogFactory::SetInstance(new ScriptedDialogs(script));
        QMFormatAssistantFactory::SetInstance(new ScriptedAssistant(script));
        QMFormatAssistantCheck::SetInstance(new ScriptedCheck(script));
        QMTxPrinterFactory::SetInstance(new QMRecordingTxPrinterFactory);
        auto [context, recorded] = QMRecordingPrintContext::Make();
        // The context in the settings and the recording pointer must stand for the same recorder:
        // jobs write through the one and tests read through the other.
        spec->context = context;
        recording = recorded;
        peer.SetPathName("/scripts/house.qmx");
        doctest::AddElements(document);
        doctest::Put(document, {{"INT. HOUSE - DAY", "Scene Heading"}, {"He waits.", "Action"}});
    }
    ~QMScriptPrintMgrTest() override {
        // Takes everything down in the reverse order of the constructor, so the print options go
        // while the preferences are still there. The temporary folder and the environment setting
        // are members and end after this body.
        QMTxPrinterFactory::DestroyInstance();
        QMFormatAssistantCheck::DestroyInstance();
        QMFormatAssistantFactory::DestroyInstance();
        QMCommonDialogFactory::DestroyInstance();
        QMPrintOptions::ResetInstance();
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }

    // Prepares and, when that went on, prints.
    void Run(QMSkipPrintDialog skip = QMSkipPrintDialog::kNo) {
        // A new manager for each run means that whatever lasts from one run to the next does so
        // through the stored settings, the document or the shared spec.
        QMScriptPrintMgr manager(QMPrintSpec(spec), &document);
        manager.SetSkipDialog(skip);
        manager.Run();
    }
    // A job reached the printer.
    bool Printed() const {
        // A prefix test, because the job's name follows the word. Calls made before the job, such
        // as page-rect, do not count as printing.
        for (const std::string& call : recording->calls)
            if (call.rfind("start-doc", 0) == 0) return true;
        return false;
    }
    size_t TurnedOffAlerts() const {
        size_t count = 0;
        // Counts by text, so an alert about something else does not disturb the result.
        for (const auto& alert : alerts.catcher.alerts) count += alert.message == QMFormatAssistantOffText() ? 1 : 0;
        return count;
    }

    // Declared before fConfig, which needs its path, and so also destroyed after it.
    qmtest::TempDir fFolder;
    qmtest::ScopedEnv fConfig{"XDG_CONFIG_HOME", fFolder.Path().string()};
    Script script;
    QMAlertCatcherScope alerts;
    doctest::Engine engine;
    // The document as the program holds it: under its platform document.
    Peer peer{std::make_unique<QMSPDocument>()};
    // Refers to the document that peer holds, so peer has to be declared first. The static cast
    // holds because peer was built on a QMSPDocument.
    QMSPDocument& document = static_cast<QMSPDocument&>(*peer.GetDocument());
    std::shared_ptr<RecordingSpec> spec = std::make_shared<RecordingSpec>();
    QMRecordingPrintContext* recording = nullptr;
};

struct Case {
    const char* name;
    bool run;  // "Print Run Format Assistant" before
    bool ask;  // "Print Run Format Assistant Ask" before
    bool confirmPrint;
    QMPreScanChoice choice;
    bool doNotAsk;
    bool turnOff;
    bool checkAnswer;
    // Expected:
    Calls shown;
    bool printed;
    bool runAfter;
    bool askAfter;
    size_t alerts;
};

using C = QMPreScanChoice;

// The rows follow the chain from print dialog to question to scan and stop it at different points.
// Where no scan should run, a declining check answer makes a stray scan visible: in "print now" it
// would have kept the job from printing. "closed question" ticks both boxes and still expects both
// settings unchanged and no alert.
const Case kCases[] = {
    {"cancelled print dialog", true, true, false, C::kPrintNow, false, false, true, {"print dialog"}, false, true, true,
     0},
    {"assistant off prints after the dialog", false, true, true, C::kScanNow, false, false, false,
     {"print dialog"}, true, false, true, 0},
    {"print now", true, true, true, C::kPrintNow, false, false, false, {"print dialog", "question"}, true, true, true,
     0},
    {"scan now, scan goes on", true, true, true, C::kScanNow, false, false, true,
     {"print dialog", "question", "scan"}, true, true, true, 0},
    {"scan now, scan declines", true, true, true, C::kScanNow, false, false, false,
     {"print dialog", "question", "scan"}, false, true, true, 0},
    {"closed question", true, true, true, C::kCancelled, true, true, true, {"print dialog", "question"}, false, true,
     true, 0},
    {"do not ask again", true, true, true, C::kScanNow, true, false, true, {"print dialog", "question", "scan"}, true,
     true, false, 0},
    {"turned off, printing now", true, true, true, C::kPrintNow, false, true, false, {"print dialog", "question"},
     true, false, true, 1},
    {"not asking scans at once", true, false, true, C::kPrintNow, false, false, false, {"print dialog", "scan"},
     false, true, false, 0},
};

TEST_F(QMScriptPrintMgrTest, DecidesWhetherToPrintByTheDialogsTheSettingsAndTheScan) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture and some change the stored switches, so each sets both before
        // it runs.
        QMPrintOptions::SetRunFormatAssistant(c.run);
        QMPrintOptions::SetRunFormatAssistantAsk(c.ask);
        // Replaces the whole struct, which also empties the list of windows; the fakes refer to it
        // and see the new answers at once.
        script = Script{c.confirmPrint, c.choice, c.doNotAsk, c.turnOff, c.checkAnswer, {}};
        recording->calls.clear();
        alerts.catcher.alerts.clear();

        Run();
        EXPECT_EQ(script.shown, c.shown);
        EXPECT_EQ(Printed(), c.printed);
        EXPECT_EQ(QMPrintOptions::GetRunFormatAssistant(), c.runAfter);
        EXPECT_EQ(QMPrintOptions::GetRunFormatAssistantAsk(), c.askAfter);
        EXPECT_EQ(TurnedOffAlerts(), c.alerts);
    }
}

TEST_F(QMScriptPrintMgrTest, TurningTheAssistantOffSaysHowToTurnItOnAgainOnceAndStoresTheSwitches) {
    // Printing now with both boxes ticked: the job goes on, and both switches are to be stored as
    // off.
    script.choice = QMPreScanChoice::kPrintNow;
    script.turnOff = true;
    script.doNotAsk = true;
    Run();
    ASSERT_EQ(TurnedOffAlerts(), 1u);
    EXPECT_EQ(QMFormatAssistantOffText(),
              "To turn Format Assistant on again or to run it manually, go to the main menu bar and choose Tools and "
              "then Format Assistant.");
    // Stored in the settings file, as the preferences read them afresh.
    bool run = true;
    // Both variables start as the opposite of what is expected, so the checks pass only if the
    // reads really set them.
    bool ask = true;
    QMPreference().GetBool(QMPrintOptions::kPrintRunFormatAssistant, run);
    QMPreference().GetBool(QMPrintOptions::kPrintRunFormatAssistantAsk, ask);
    EXPECT_FALSE(run);
    EXPECT_FALSE(ask);

    // Next time neither the question nor the scan comes, and no alert.
    script.shown.clear();
    Run();
    EXPECT_EQ(script.shown, (Calls{"print dialog"}));
    // The alerts were not cleared between the runs, so this is the total of both: the second run
    // added none.
    EXPECT_EQ(TurnedOffAlerts(), 1u);
}

TEST_F(QMScriptPrintMgrTest, TheSkipFlagPrintsAtOnceWithoutAsking) {
    Run(QMSkipPrintDialog::kYes);
    // The flag passes over the question and the scan as well as the print dialog.
    EXPECT_TRUE(script.shown.empty());
    ASSERT_FALSE(recording->calls.empty());
    // The paper is settled before the document starts, so page-rect comes ahead of start-doc.
    EXPECT_EQ(recording->calls.front(), "page-rect");
    EXPECT_EQ(recording->paper, QMRect(0, 0, 612, 792));
    EXPECT_TRUE(Printed());
    // The job is named after the path of the platform document.
    EXPECT_NE(std::find(recording->calls.begin(), recording->calls.end(), "start-doc /scripts/house.qmx"),
              recording->calls.end());
}

TEST_F(QMScriptPrintMgrTest, NotesAreShownAgainAfterPrintingAndTheScriptStaysUnmodified) {
    // Reset first, because the fixture has just filled the document; what counts is whether
    // printing modifies it.
    document.SetModified(false);
    Run(QMSkipPrintDialog::kYes);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.GetSPText().GetTextData().GetScriptNoteMgr().AreNotesHidden());
}

TEST_F(QMScriptPrintMgrTest, WithoutDialogsOrAQuestionToAskNothingPrints) {
    QMFormatAssistantFactory::DestroyInstance();
    QMFormatAssistantFactory::SetInstance(new QMNullFormatAssistantFactory);
    Run();
    // The print dialog was confirmed, but with no question to put to the writer the job is given
    // up; it neither scans nor prints unasked.
    EXPECT_EQ(script.shown, (Calls{"print dialog"}));
    EXPECT_FALSE(Printed());

    QMCommonDialogFactory::DestroyInstance();
    QMCommonDialogFactory::SetInstance(new QMNullCommonDialogFactory);
    Run();
    // The recorded calls were not cleared, so this covers both runs.
    EXPECT_FALSE(Printed());
}

// A printer that cannot print on the bottom 50 points clips a footer 36
// points up: the writer is asked before the job, and the margin a "Fix"
// gives stays with the script; "Ignore" prints with the margins as they
// are.
TEST_F(QMScriptPrintMgrTest, AFooterThePrinterWouldClipIsOfferedAFixBeforeTheJob) {
    QMPrintFactory::SetInstance(new StripsPrintFactory(20, 50));
    // A failed ASSERT returns from the test early; the destructor removes the strips factory on
    // that way out too.
    struct Release {
        ~Release() { QMPrintFactory::DestroyInstance(); }
    } release;
    // A reference into the script's page data, so the checks below see the margins as each run
    // leaves them.
    QMMultiPageData& page = dynamic_cast<QMMultiPageText&>(*document.GetText()).GetPageData();
    // The order matters: Cancel leaves the footer at 36, so the second pass still has something to
    // ask. With OK first, the footer would be fixed and the other pass would raise no alert.
    for (const int answer : {kQMAlertCancel, kQMAlertOK}) {
        SCOPED_TRACE(answer);
        alerts.catcher.alerts.clear();
        alerts.catcher.answer = answer;
        recording->calls.clear();
        Run(QMSkipPrintDialog::kYes);
        ASSERT_EQ(alerts.catcher.alerts.size(), 1u);
        EXPECT_EQ(alerts.catcher.alerts[0].message, kQMHeaderFooterMarginsText);
        // The fix moves the footer just to the edge of the 50-point strip. The header, at 36,
        // already clears its 20 points and is left alone.
        EXPECT_EQ(page.footerOffset, answer == kQMAlertOK ? 50 : 36);
        EXPECT_EQ(page.headerOffset, 36);
        EXPECT_TRUE(Printed());
    }
    // Fixed, the next print asks nothing.
    alerts.catcher.alerts.clear();
    // A footer at exactly 50 counts as clear of a 50-point strip.
    Run(QMSkipPrintDialog::kYes);
    EXPECT_TRUE(alerts.catcher.alerts.empty());
}

TEST_F(QMScriptPrintMgrTest, OnlyScriptDocumentsAreTaken) {
    // The constructor itself refuses a null document, so no manager comes into being that could be
    // run without one.
    EXPECT_THROW(QMScriptPrintMgr(QMPrintSpec(), nullptr), std::invalid_argument);
}

}  // namespace
