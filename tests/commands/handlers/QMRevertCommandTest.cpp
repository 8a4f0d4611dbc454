/*
 * Checks when Revert is offered, what it asks the writer and what it hands to the application. A
 * fake application records the files it is told to open or revert and fails each time, while a
 * fake alert records its wording and gives the answer chosen by the test. Each test starts from a
 * document that was saved and then marked as changed, and closes it at the end, since the
 * document's peer is made on the heap and no fixture member owns it.
 */
#include "QMRevertCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "DocumentTestSupport.h"
#include "QMFilePlatformDocument.h"

namespace {

// Notes what the command asks of the application; a revert that cannot
// read the file again leaves the document where it was.
class ReopeningApp : public cmdtest::MenuApp {
public:
    ReopeningApp() : MenuApp(false) {}
    QMDocument* OpenDocumentFile(const QMFileSpec& file) override {
        opened.push_back(file.GetPath());
        return nullptr;
    }
    // The path is noted and null is returned, as for a file that could not be read, which lets the
    // test see that the old document survives a failure.
    QMDocument* RevertDocument(QMDocument& document) override {
        reverted.push_back(document.GetFileSpec().GetPath());
        return nullptr;
    }
    std::vector<std::string> opened;
    std::vector<std::string> reverted;
};

class RevertAnswer : public doctest::RecordingDialogs {
public:
    explicit RevertAnswer(int answer) : fAnswer(answer) {}
    int RunAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type,
                 const std::string& first, const std::string& second) override {
        // The base class keeps the message; its own result is dropped in favour of the answer
        // given to the constructor.
        RecordingDialogs::RunAlert(message, detail, buttons, type, first, second);
        details.push_back(detail);
        firstButtons.push_back(first);
        return fAnswer;
    }
    std::vector<std::string> details;
    std::vector<std::string> firstButtons;

private:
    int fAnswer;
};

class QMRevertCommandTest : public testing::Test {
protected:
    // A saved and then changed document, owned by its heap-made peer.
    QMDocument& ChangedDocument() {
        auto* peer = new QMFilePlatformDocument(std::make_unique<doctest::StringDocument>("saved"));
        // Saving gives the document its file. The changed mark is set after it, so that the
        // document meets both conditions for Revert.
        EXPECT_TRUE(peer->OnSaveDocument(path));
        peer->GetDocument()->SetModified(true);
        return *peer->GetDocument();
    }
    bool Enabled(QMDocument* document) {
        cmdtest::Item item(50057);
        // The item must be handled in every case, even without a document, so a false from here
        // means greyed and not ignored.
        EXPECT_TRUE(QMRevertCommand(document).UpdateCommandUI(item.item));
        return item.imp->enabled;
    }

    doctest::DocumentEnvironment environment;
    qmtest::TempDir folder;
    // Built from the folder, which therefore has to be declared first.
    std::string path = (folder.Path() / "Pilot.qmx").string();
};

}  // namespace

TEST_F(QMRevertCommandTest, AsksWithTheTitleInQuotesAndHasTheApplicationReadTheFileAgain) {
    // The test needs an application object of its own, so it is skipped when the program already
    // has one.
    if (QMApp::GetApp()) GTEST_SKIP() << "another application object is the program's";
    ReopeningApp app;
    RevertAnswer dialogs(kQMAlertOK);
    QMDocument& document = ChangedDocument();
    EXPECT_TRUE(Enabled(&document));
    ASSERT_TRUE(QMRevertCommand(&document).Execute());
    // Stops the test if no alert came, because the first entry of each list is read next.
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0],
              "Do you want to revert to the most recently saved revision of the document \"Pilot.qmx\"?");
    EXPECT_EQ(dialogs.details[0], "Your current changes will be lost.");
    EXPECT_EQ(dialogs.firstButtons[0], "Revert");
    // The application reads the file again before anything is closed: the
    // command neither closes the document nor opens the file itself, so a
    // revert that fails leaves the changed document open.
    EXPECT_EQ(app.reverted, std::vector<std::string>{path});
    EXPECT_TRUE(app.opened.empty());
    EXPECT_TRUE(document.IsModified());
    document.CloseWithoutRecent();
}

TEST_F(QMRevertCommandTest, CancelKeepsTheChangedDocument) {
    RevertAnswer dialogs(kQMAlertCancel);
    QMDocument& document = ChangedDocument();
    // Cancel still counts as handled: the command returns true, and the changed mark shows that
    // nothing was reverted.
    ASSERT_TRUE(QMRevertCommand(&document).Execute());
    EXPECT_TRUE(document.IsModified());
    document.CloseWithoutRecent();
}

TEST_F(QMRevertCommandTest, IsOfferedOnlyForAChangedDocumentWithAFile) {
    QMDocument& document = ChangedDocument();
    // The document keeps its file but has no changes to lose, so there is nothing to revert to.
    document.SetModified(false);
    EXPECT_FALSE(Enabled(&document));
    EXPECT_FALSE(Enabled(nullptr));
    // With no document the command reports that it did nothing, unlike a revert the writer
    // cancels.
    EXPECT_FALSE(QMRevertCommand(nullptr).Execute());
    document.CloseWithoutRecent();
}
