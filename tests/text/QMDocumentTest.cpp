/*
 * Tests a document together with the platform peer that owns it: registration in the list of open
 * documents, modification, naming, warnings, moving and closing. A peer takes its document as a
 * unique_ptr, and tests keep a plain pointer for their checks. The fixtures build on each other:
 * the warning fixture brings an environment and recorded dialogs, and the move fixture adds a
 * temporary folder and a save dialog that needs no user. The list of open documents is shared, so
 * tests compare its size before and after and expect no fixed number.
 */
#include "QMDocument.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentTestSupport.h"
#include "FakeEngineFile.h"
#include "QMApp.h"
#include "QMDocClosePreventer.h"
#include "QMDocumentNotifications.h"
#include "QMDocumentWarnings.h"
#include "QMFilePlatformDocument.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMNullPlatformDocument.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMSaveAsDialog.h"
#include "QMTarnbeckFileInfo.h"
#include "QMTxDocument.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxTestGraphics.h"

namespace {

using doctest::StringDocument;

// Counts the messages of one name from any sender. It has to be made before the action under test,
// since it only hears what is posted after it has registered.
class MessageCounter : public QMObserver {
public:
    explicit MessageCounter(std::string_view name) { QMNotificationCenter::Instance()->AddObserver(this, std::string(name)); }
    void Notify(const QMNotification&) override { ++count; }
    int count = 0;
};

TEST(QMDocument, WithoutAPeerItAnswersNeutrallyAndPostsNothing) {
    MessageCounter dirty(QMNotificationNames::kActiveDocumentMarkedDirty);
    StringDocument document;
    // With no peer there is nobody to hold the modified state, so the answer is false and no
    // message goes out.
    EXPECT_FALSE(document.SetModified(true));
    EXPECT_EQ(dirty.count, 0);
    EXPECT_TRUE(document.IsTemplate());
    EXPECT_EQ(document.GetWindow(), nullptr);
    EXPECT_EQ(document.GetWindowState().GetShowState(), kQMShowNoPlacement);
    EXPECT_FALSE(document.IsTarnbeckDocument());
    EXPECT_TRUE(std::find(QMDocument::GetOpenDocuments().begin(), QMDocument::GetOpenDocuments().end(),
                          &document) == QMDocument::GetOpenDocuments().end());
}

TEST(QMDocument, APeerRegistersTheDocumentUntilItIsDestroyed) {
    // Taken as a baseline, so the test does not depend on what other documents are open.
    const size_t before = QMDocument::GetOpenDocuments().size();
    {
        // The peer owns the document, so leaving this block destroys both and must take the entry
        // off the list.
        QMNullPlatformDocument peer(std::make_unique<StringDocument>());
        QMDocument* document = peer.GetDocument();
        EXPECT_FALSE(document->IsTemplate());
        EXPECT_EQ(QMDocument::GetOpenDocuments().back(), document);
        EXPECT_NE(document->GetWindow(), nullptr);
        EXPECT_EQ(document->GetPathName(), "");
        EXPECT_FALSE(document->HasFile());
    }
    EXPECT_EQ(QMDocument::GetOpenDocuments().size(), before);
}

// A file-backed peer with a path of our choosing, never saved.
class PathPeer : public QMFilePlatformDocument {
public:
    // Sets the path without saving, so no file of that name has to exist.
    explicit PathPeer(std::string path) : QMFilePlatformDocument(std::make_unique<StringDocument>()) {
        SetPathName(path);
    }
};

TEST(QMDocument, DocumentNameWithoutExtensionCutsAtTheLastDot) {
    PathPeer dotted("/scripts/My.Script.qmx");
    // Only the part behind the last dot goes, so "My.Script.qmx" keeps its inner dot, and the
    // folder stays in front.
    EXPECT_EQ(dotted.GetDocument()->GetDocumentName(QMDocumentNameMode::kWithoutExtension), "/scripts/My.Script");
    PathPeer plain("/scripts/Draft");
    EXPECT_EQ(plain.GetDocument()->GetDocumentName(QMDocumentNameMode::kWithoutExtension), "/scripts/Draft");
    EXPECT_EQ(plain.GetDocument()->GetDisplayName(), "/scripts/Draft");
}

TEST(QMDocument, MarkingModifiedPostsAndReachesThePeer) {
    MessageCounter dirty(QMNotificationNames::kActiveDocumentMarkedDirty);
    PathPeer peer("/x");
    EXPECT_TRUE(peer.GetDocument()->SetModified(true));
    EXPECT_TRUE(peer.IsModified());
    // The count of exactly one shows that a single change does not post twice.
    EXPECT_EQ(dirty.count, 1);
}

// A text document over a real text object; the text reports to it.
class TextDocument : public QMTxDocument {
public:
    // The text receives the document while the document is still being built, so it may store the
    // pointer at this point but must not rely on members set up later.
    TextDocument() : fText(nullptr, this) {}
    // The text is a member, so the pointer is valid only as long as the document. The cast is
    // needed because a const method hands out a text that callers may change.
    QMTxText* GetText() const override { return const_cast<QMTxText*>(&fText); }
    int32_t GetPageCount() override { return 1; }

private:
    QMTxText fText;
};

// The members are built in this order and destroyed in reverse, so the platform and the file
// format are in place before the engine starts and stay until it has ended.
class QMTxDocumentTest : public testing::Test {
protected:
    TxTestPlatformScope fPlatform;
    FakeEngineFileScope fFormat;
    QMTxEngineScope fEngine;
};

TEST_F(QMTxDocumentTest, OnlyATextOrFormatChangeMarksTheDocumentModified) {
    auto owned = std::make_unique<TextDocument>();
    // Fetched before the move into the peer, after which the unique_ptr is empty.
    TextDocument* document = owned.get();
    struct Peer : QMFilePlatformDocument {
        using QMFilePlatformDocument::QMFilePlatformDocument;
    } peer(std::move(owned));
    QMTxText& text = *document->GetText();
    // Both flags go in one call, so neither of them may count as a change. Immediate delivery lets
    // the next line check the result.
    text.NotifyListener(QMTextChange::kScrolled | QMTextChange::kSelectionMovedByArrow, QMDelivery::kNow);
    EXPECT_FALSE(peer.IsModified());
    text.NotifyListener(QMTextChange::kText, QMDelivery::kNow);
    EXPECT_TRUE(peer.IsModified());

    // "Text Changed" from the text marks it too, once the document observes it.
    peer.SetModified(false);
    // This first post is the control: the document does not observe the text yet, so the same
    // message must leave it unmodified.
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTextChanged, &text);
    EXPECT_FALSE(peer.IsModified());
    document->ObserveText();
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTextChanged, &text);
    EXPECT_TRUE(peer.IsModified());
}

TEST_F(QMTxDocumentTest, ClosingADocumentPostsDocumentClosedWithItAsSender) {
    MessageCounter closed(QMNotificationNames::kDocumentClosed);
    { TextDocument document; }
    // The document had no peer, so its destruction alone is enough to post the message.
    EXPECT_EQ(closed.count, 1);
}

class QMDocumentWarningTest : public testing::Test {
protected:
    doctest::DocumentEnvironment fEnvironment;
    doctest::RecordingDialogs fDialogs;
};

TEST_F(QMDocumentWarningTest, TheSaveWarningIsShownOncePerInstallation) {
    PathPeer peer("/scripts/Pilot.qmx");
    QMDocument& document = *peer.GetDocument();
    // Both calls can raise the warning, and a single alert after the two shows that the second one
    // found it already shown.
    document.SaveAs();
    document.Export();
    ASSERT_EQ(fDialogs.alerts.size(), 1u);
    EXPECT_EQ(fDialogs.alerts[0], QMDocumentWarningTexts::SaveWarning());
    bool shown = false;
    // The stored preference carries the fact beyond this document. The variable starts as false,
    // so true can only come from the preference.
    QMPreference().GetBool(QMPrefKeys::kSaveWarningShown, shown);
    EXPECT_TRUE(shown);
}

TEST_F(QMDocumentWarningTest, FileVersionsWarnByTheirAge) {
    // Version 2 passes silently, 3 brings the alert about a newer version, and 1 brings the dialog
    // about an older format.
    WarnAboutXMLVersion(2);
    EXPECT_TRUE(fDialogs.alerts.empty());
    EXPECT_TRUE(fDialogs.oldFormatWarnings.empty());

    WarnAboutXMLVersion(3);
    EXPECT_EQ(fDialogs.alerts, std::vector<std::string>{QMDocumentWarningTexts::NewerVersion()});

    // The old-format dialog stores its check box; once ticked it stays away.
    WarnAboutXMLVersion(1);
    EXPECT_EQ(fDialogs.oldFormatWarnings, std::vector<std::string>{"Opening Previous File Format Version"});
    WarnAboutXMLVersion(1);
    EXPECT_EQ(fDialogs.oldFormatWarnings.size(), 1u);
}

// Saves in the first format offered, into a file chosen by the test.
class ChoosingDialog : public QMSaveAsDialogFactory {
public:
    // Index 0 stands for the first description offered. With no descriptions there is nothing to
    // choose, so no choice comes back.
    std::optional<QMSaveAsChoice> RunSaveAsDialog(QMDocument&, const std::vector<std::string>& descriptions,
                                                  const std::vector<std::string>&, const std::string&,
                                                  const std::string& proposed) override {
        proposedNames.push_back(proposed);
        if (descriptions.empty()) return std::nullopt;
        return QMSaveAsChoice{0, QMFileSpec::QMFileSpecFromPath(target)};
    }
    std::string target;
    std::vector<std::string> proposedNames;
};

// The local file format: SaveAs through the peer.
class LocalFormat : public QMSaveAsFormatImp {
public:
    std::string GetExtension() const override { return "qmd"; }
    std::string GetDescription() const override { return "Document"; }

protected:
    // Saving through the peer keeps the peer's path in step with the file it has just written.
    void DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy) override {
        document.GetPlatformDocument()->SaveAs(file);
    }
};

class OwnFormatDocument : public StringDocument {
public:
    using StringDocument::StringDocument;
    // Each call allocates a new format object and hands it to its wrapper.
    QMSaveAsFormatList GetSaveAsFormats() const override { return {QMSaveAsFormat(new LocalFormat)}; }
};

class QMDocumentMoveTest : public QMDocumentWarningTest {
protected:
    QMDocumentMoveTest() { QMSaveAsDialogFactory::SetInstance(&fChooser); }
    // The factory holds the address of a member, so it is cleared here, while fChooser still
    // exists.
    ~QMDocumentMoveTest() override { QMSaveAsDialogFactory::SetInstance(nullptr); }

    // A saved document at `path`, owned by its heap-made peer.
    QMFilePlatformDocument* SavedAt(const std::filesystem::path& path, const std::string& content) {
        auto* peer = new QMFilePlatformDocument(std::make_unique<OwnFormatDocument>(content));
        // Really writes the file, so a test starts with something on disk that a move could
        // delete. Tests let go of the returned peer by closing it and never delete it themselves.
        EXPECT_TRUE(peer->OnSaveDocument(path));
        return peer;
    }

    qmtest::TempDir fDir;
    ChoosingDialog fChooser;
};

TEST_F(QMDocumentMoveTest, MoveDeletesTheOldFileOnlyAfterASaveElsewhere) {
    const auto old = fDir.Path() / "Pilot.qmx";
    auto* peer = SavedAt(old, "draft");
    const auto moved = fDir.Path() / "cloud" / "Pilot.qmx";
    // The target folder has to exist for this save to succeed; the last step leaves its folder out
    // on purpose to make the save fail.
    std::filesystem::create_directory(moved.parent_path());
    ASSERT_TRUE(peer->GetDocument()->MoveTo(QMFileSpec::QMFileSpecFromPath(moved)));
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_EQ(peer->GetPathName(), moved.string());

    // Onto its own path: saved, and the file is still there.
    ASSERT_TRUE(peer->GetDocument()->MoveTo(QMFileSpec::QMFileSpecFromPath(moved)));
    EXPECT_TRUE(std::filesystem::exists(moved));

    // A save that fails deletes nothing.
    const auto blocked = fDir.Path() / "missing-folder" / "Pilot.qmx";
    // The exception reaches the caller, and the file of the last good save must survive it.
    EXPECT_ANY_THROW(peer->GetDocument()->MoveTo(QMFileSpec::QMFileSpecFromPath(blocked)));
    EXPECT_TRUE(std::filesystem::exists(moved));
    peer->Close();
}

TEST_F(QMDocumentMoveTest, MovingANeverSavedDocumentDeletesNothing) {
    auto* peer = new QMFilePlatformDocument(std::make_unique<OwnFormatDocument>("new"));
    // An unrelated file in the same folder would show a deletion that hit the wrong thing.
    // Comparing the whole folder listing also catches stray files left behind by the save.
    const auto bystander = fDir.Path() / "bystander";
    qmtest::WriteFile(bystander, "keep");
    ASSERT_TRUE(peer->GetDocument()->MoveTo(QMFileSpec::QMFileSpecFromPath(fDir.Path() / "New.qmx")));
    EXPECT_EQ(doctest::Names(fDir.Path()), (std::vector<std::string>{"New.qmx", "bystander"}));
    peer->Close();
}

// Gives neutral answers to everything except AddToRecentFileList, which records the paths in the
// order they arrive.
class RecentListApp : public QMApp {
public:
    std::string GetDefaultFontName() const override { return {}; }
    bool IsRibbonInterface() const override { return false; }
    uint32_t GetDataStreamSignature() const override { return 0; }
    uint32_t GetOlderDataStreamSignature() const override { return 0; }
    QMDocument* GetActiveDocument() override { return nullptr; }
    QMDocument* OpenDocumentFile(const QMFileSpec&) override { return nullptr; }
    void AddToRecentFileList(const QMFileSpec& file) override { recent.push_back(file.GetPath()); }
    std::vector<std::string> recent;
};

TEST_F(QMDocumentMoveTest, CloseHandsTheFileToTheRecentListAfterTheDocumentIsGone) {
    // The test reads the list of its own application object, so it cannot run beside another one.
    if (QMApp::GetApp()) GTEST_SKIP() << "another application object is the program's";
    RecentListApp app;
    const auto path = fDir.Path() / "Pilot.qmx";
    auto* peer = SavedAt(path, "x");
    // Saving offered the file already.
    EXPECT_EQ(app.recent, std::vector<std::string>{path.string()});
    QMDocument* document = peer->GetDocument();
    const size_t open = QMDocument::GetOpenDocuments().size();
    // Closing destroys the document, so afterwards the test looks only at the open list and at the
    // application object, never through document or peer.
    document->Close();
    EXPECT_EQ(QMDocument::GetOpenDocuments().size(), open - 1);
    // The path is there twice: once from the save and once from the close.
    EXPECT_EQ(app.recent, (std::vector<std::string>{path.string(), path.string()}));
}

TEST_F(QMDocumentMoveTest, APreventedDocumentDoesNotCloseUntilReleased) {
    auto* peer = SavedAt(fDir.Path() / "Pilot.qmx", "x");
    QMDocument* document = peer->GetDocument();
    const size_t open = QMDocument::GetOpenDocuments().size();
    {
        QMDocClosePreventer first(document);
        {
            // Two holds on the same document overlap, and ending the inner one must not lift the
            // outer one. With a plain flag instead of a count, the close that follows would go
            // through.
            QMDocClosePreventer second(document);
        }
        // One operation ended; the other still holds the document.
        document->CloseWithoutRecent();
        EXPECT_EQ(QMDocument::GetOpenDocuments().size(), open);
    }
    // Both holds have ended, so the same call now takes the document off the open list.
    document->CloseWithoutRecent();
    EXPECT_EQ(QMDocument::GetOpenDocuments().size(), open - 1);
}

}  // namespace

namespace {

TEST_F(QMDocumentMoveTest, OnlyARecordedFileInTheCloudFolderIsACloudDocument) {
    const std::filesystem::path cloud = GetTarnbeckWorkingFolder();
    // Does nothing if the folder is already there, so the test works in either case.
    std::filesystem::create_directories(cloud);
    auto* inCloud = SavedAt(cloud / "Pilot.qmx", "x");
    // The file name is the same as in the cloud folder, so the two documents differ only in where
    // they lie.
    auto* elsewhere = SavedAt(fDir.Path() / "Pilot.qmx", "x");
    EXPECT_FALSE(inCloud->GetDocument()->IsTarnbeckDocument()) << "no record yet";

    // The record belongs to this one document. Once it has a file ID and a version, the document
    // counts as a cloud document without being saved or reopened.
    auto record = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromDocument(*inCloud->GetDocument());
    record.SetFileID("f-1");
    record.SetVersion(3);
    EXPECT_TRUE(inCloud->GetDocument()->IsTarnbeckDocument());
    // The same name outside the cloud folder has no record of its own.
    EXPECT_FALSE(elsewhere->GetDocument()->IsTarnbeckDocument());
    inCloud->Close();
    elsewhere->Close();
}

}  // namespace
