// Autosave saves the modified documents that have a file of their own once
// the interval has passed, waits for a pause in typing when it is to ask
// first, and never opens Save As for a document without a writable file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DocumentTestSupport.h"
#include "QMAskBeforeAutosaveDialog.h"
#include "QMAutoSaveMgr.h"
#include "QMDataStream.h"
#include "QMEvent.h"
#include "QMFakeClock.h"
#include "QMFilePlatformDocument.h"
#include "QMMemObject.h"
#include "QMTestSupport.h"

namespace {

using doctest::StringDocument;

std::string SavedBytes(const std::string& content) {
    QMMemObject block(0, 256);
    {
        QMODataStream out(block);
        out.WriteString(content);
    }
    return std::string(block.GetData(), block.GetLength());
}

class QMAutoSaveMgrTest : public testing::Test {
protected:
    // A document saved at `name`, then changed to `content` and not saved.
    QMFilePlatformDocument* Titled(const std::string& name, const std::string& content) {
        auto* peer = new QMFilePlatformDocument(std::make_unique<StringDocument>("saved"));
        EXPECT_TRUE(peer->OnSaveDocument(Path(name)));
        Content(*peer) = content;
        peer->SetModified(true);
        return peer;
    }
    std::string Path(const std::string& name) const { return (fDir.Path() / name).string(); }
    static std::string& Content(QMFilePlatformDocument& peer) {
        return static_cast<StringDocument*>(peer.GetDocument())->content;
    }
    // One call of the manager a second, as its timer makes them.
    void RunSeconds(QMAutoSaveMgr& manager, int seconds) {
        for (int i = 0; i < seconds; ++i) {
            fClock.Advance(1000);
            manager.Perform();
        }
    }

    doctest::DocumentEnvironment fEnvironment;
    doctest::RecordingDialogs fDialogs;
    qmtest::TempDir fDir;
    QMFakeClock fClock;
};

TEST_F(QMAutoSaveMgrTest, AModifiedTitledDocumentIsSavedWhenTheIntervalHasPassed) {
    QMAutoSaveMgr manager;
    manager.SetAskBeforeAutosave(false);
    manager.SetInterval(3);
    auto* peer = Titled("Act One.qmx", "FADE IN:");
    RunSeconds(manager, 179);
    EXPECT_EQ(qmtest::ReadFile(Path("Act One.qmx")), SavedBytes("saved"));
    RunSeconds(manager, 2);
    EXPECT_EQ(qmtest::ReadFile(Path("Act One.qmx")), SavedBytes("FADE IN:"));
    EXPECT_FALSE(peer->IsModified());
    EXPECT_EQ(manager.GetElapsed(), 1);
    EXPECT_TRUE(fDialogs.alerts.empty());
    peer->Close();
}

TEST_F(QMAutoSaveMgrTest, DocumentsWithoutAWritableFileAreLeftAlone) {
    QMAutoSaveMgr manager;
    manager.SetAskBeforeAutosave(false);
    auto* untitled = new QMFilePlatformDocument(std::make_unique<StringDocument>("new"));
    untitled->SetModified(true);
    // The same file opened a second time: read-only.
    auto* holder = Titled("Pilot.qmx", "mine");
    auto* second = new QMFilePlatformDocument(std::make_unique<StringDocument>());
    ASSERT_TRUE(second->OnOpenDocument(Path("Pilot.qmx")));
    fDialogs.alerts.clear();
    second->SetModified(true);
    holder->SetModified(false);
    EXPECT_TRUE(manager.AutoSaveAll());
    EXPECT_TRUE(untitled->IsModified());
    EXPECT_TRUE(second->IsModified());
    EXPECT_TRUE(fDialogs.alerts.empty());
    EXPECT_EQ(qmtest::ReadFile(Path("Pilot.qmx")), SavedBytes("saved"));
    for (auto* peer : {untitled, second, holder}) peer->Close();
}

TEST_F(QMAutoSaveMgrTest, AskingWaitsForFiveQuietSecondsThenAsksOnce) {
    QMAutoSaveMgr manager;
    auto* peer = Titled("Act One.qmx", "typed");
    const QMEvent key;  // the writer types
    fClock.Advance(5000);
    EXPECT_FALSE(manager.AutoSaveAll());
    EXPECT_TRUE(fDialogs.alerts.empty());
    fClock.Advance(1000);
    EXPECT_TRUE(manager.AutoSaveAll());
    EXPECT_THAT(fDialogs.alerts, testing::ElementsAre(testing::HasSubstr("\"Act One.qmx\"")));
    EXPECT_EQ(qmtest::ReadFile(Path("Act One.qmx")), SavedBytes("typed"));
    peer->Close();
}

// The question as the platform shows it, answered with a button and the
// two check boxes as the test sets them; a modal window can be said to be
// up.
class AnsweringQuestion : public doctest::RecordingDialogs {
public:
    struct Answer {
        int button = kQMAlertYes;
        bool dontAskAgain = false;
        bool turnOff = false;
    };
    std::unique_ptr<QMAskBeforeAutosaveDlgImp> CreateAskBeforeAutosaveDialog(const std::string& message,
                                                                             const std::string& caption,
                                                                             const std::string& saveText) override {
        class Question : public QMAskBeforeAutosaveDlgImp {
        public:
            Question(const std::string& m, const std::string& c, const std::string& s, AnsweringQuestion& owner)
                : QMAskBeforeAutosaveDlgImp(m, c, s), fOwner(owner) {}
            int Run() override {
                fOwner.asked.push_back(GetCaption() + ": " + GetMessage());
                SetChoices(fOwner.answer.dontAskAgain, fOwner.answer.turnOff);
                return fOwner.answer.button;
            }

        private:
            AnsweringQuestion& fOwner;
        };
        return std::make_unique<Question>(message, caption, saveText, *this);
    }
    bool IsModalWindowUp() const override { return modalUp; }

    Answer answer;
    std::vector<std::string> asked;
    bool modalUp = false;
};

class QMAutoSaveQuestionTest : public QMAutoSaveMgrTest {
protected:
    AnsweringQuestion fQuestion;  // in front of the recording dialogs
};

// "Do not ask me this again but keep Auto-Save on" with Save saves now and
// never asks again; "Turn Auto-Save off" tells the writer and saves nothing
// further; while a modal window is up nothing is asked or saved.
TEST_F(QMAutoSaveQuestionTest, TheQuestionsChoicesAndAModalWindowUp) {
    QMAutoSaveMgr manager;
    manager.SetInterval(3);
    auto* peer = Titled("Act One.qmx", "typed");
    fClock.Advance(6000);

    fQuestion.modalUp = true;
    EXPECT_FALSE(manager.AutoSaveAll());
    EXPECT_TRUE(fQuestion.asked.empty());
    fQuestion.modalUp = false;

    fQuestion.answer = {kQMAlertYes, true, false};
    EXPECT_TRUE(manager.AutoSaveAll());
    EXPECT_THAT(fQuestion.asked, testing::ElementsAre("Quillmate - Auto Save: Auto-Save: save the changes to \"Act One.qmx\"?"));
    EXPECT_EQ(qmtest::ReadFile(Path("Act One.qmx")), SavedBytes("typed"));
    EXPECT_FALSE(manager.GetAskBeforeAutosave());
    EXPECT_TRUE(manager.IsEnabled());
    Content(*peer) = "typed again";
    peer->SetModified(true);
    EXPECT_TRUE(manager.AutoSaveAll());
    EXPECT_EQ(fQuestion.asked.size(), 1u) << "not asked again";
    EXPECT_EQ(qmtest::ReadFile(Path("Act One.qmx")), SavedBytes("typed again"));

    manager.SetAskBeforeAutosave(true);
    Content(*peer) = "not saved";
    peer->SetModified(true);
    fQuestion.answer = {kQMAlertNo, false, true};
    EXPECT_TRUE(manager.AutoSaveAll());
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_THAT(fQuestion.alerts, testing::ElementsAre(testing::HasSubstr("Auto-Save is now off")));
    RunSeconds(manager, 400);
    EXPECT_EQ(qmtest::ReadFile(Path("Act One.qmx")), SavedBytes("typed again"));
    EXPECT_EQ(fQuestion.asked.size(), 2u);
    peer->Close();
}

}  // namespace
