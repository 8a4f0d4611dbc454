/*
 * Runs the cloud commands against a small scripted server and checks what the user and the disk
 * see of each answer. A command is started with Execute, its result comes back through the
 * main-thread queue, and PumpUntil drains that queue until the notification log has counted the
 * expected completions; only then are the manager, the local files or the dialog examined. The
 * last tests need no server and check the parsing of project and version lists and the making of
 * titles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "CloudTestSupport.h"
#include "QMDocument.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMNullPlatformDocument.h"
#include "QMObserver.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMSecretStore.h"
#include "QMTarnbeckDocuments.h"
#include "QMTarnbeckFileInfo.h"
#include "QMTarnbeckProjectCommands.h"
#include "QMTarnbeckRequests.h"
#include "QMTarnbeckSaveCommands.h"
#include "QMTarnbeckSendCommand.h"
#include "QMTarnbeckSignInDialog.h"
#include "QMTarnbeckVersionCommands.h"
#include "QMTarnbeckVocabulary.h"
#include "QMPlatformDocument.h"
#include "TarnbeckTestServer.h"

namespace {

using cloudtest::NotificationLog;
using cloudtest::PumpUntil;
using cloudtest::Reply;
using cloudtest::TarnbeckTestServer;
using namespace std::chrono_literals;

// A server that knows one user ("ann", "secret") and answers by action
// with the responses written out below.
Reply Answer(const std::string& request) {
    // Looks for the text anywhere in the request. The texts searched for include the tab and the
    // line end, so a whole value is compared: "FileID\t7\r\n" is not found in a request for file
    // 70.
    auto has = [&](const char* text) { return request.find(text) != std::string::npos; };
    if (has("Action\tlogin request\r\n")) {
        // The two lines are searched for as one text, so name and password must both be right and
        // follow each other directly.
        if (has("Username\tann\r\nPassword\tsecret\r\n"))
            return {"Action\tlogin response\r\n"
                    "ProjectList\t7\tPilot.qmx\t3\t2014-05-01 10:00:00\tSecond Draft\t\r\n"
                    "Content-Length\t3\r\n\r\nyes"};
        // A refusal comes as the same action with the body "no", not as an action of its own.
        return {"Action\tlogin response\r\nContent-Length\t2\r\n\r\nno"};
    }
    // The length 70 is 33 bytes for the first line and 37 for the second, line ends included. It
    // must be changed along with the text, or the answer is cut short or never complete.
    if (has("Action\tupdate version list request\r\n"))
        return {"Action\tupdate version list response\r\nContent-Length\t70\r\n\r\n"
                "4\tBlue\tNotes\t2014-05-02 09:30:00\n"
                "3\t\tFixed act two\t2014-05-01 10:00:00\n"};
    // The empty ProjectList field tells the client that no project is left after the deletion.
    if (has("Action\tmark document as deleted request\r\n"))
        return {"Action\tmark document as deleted response\r\nProjectList\t\r\nContent-Length\t3\r\n\r\nyes"};
    if (has("Action\topen file request\r\n"))
        return {"Action\topen file response\r\nFilename\tPilot.qmx\r\nFileVersion\t5\r\nDraftName\tGreen\r\n"
                "Content-Length\t12\r\n\r\n<Quillmate/>"};
    // Both bodies are 3 bytes long, so one Content-Length fits either. The body "nah" also shows
    // that another answer of the same length as "yes" does not count as one.
    if (has("Action\tfile id exists request\r\n"))
        return {"Action\tfile id exists response\r\nContent-Length\t3\r\n\r\n" +
                std::string(has("FileID\t7\r\n") ? "yes" : "nah")};
    return {"Action\tunknown\r\n\r\n"};
}

class QMTarnbeckRequestsTest : public testing::Test {
protected:
    // Runs after the members below are built, so the environment with its temporary folders is in
    // place when the working folder is asked for. The tests put their local copies straight into
    // that folder.
    void SetUp() override { std::filesystem::create_directories(GetTarnbeckWorkingFolder()); }

    // Declared before the log so that it is destroyed after it: the log can still take itself off
    // the notification center while the environment stands.
    cloudtest::CloudEnvironment fEnvironment;
    NotificationLog fLog;
};

TEST_F(QMTarnbeckRequestsTest, SigningInStoresTheCredentialsAndTheProjectList) {
    TarnbeckTestServer server(Answer);
    QMTarnbeckMgr& manager = fEnvironment.UseServer(server.Address());
    (new QMTarnbeckSignInCommand("ann", "secret"))->Execute();
    // Nothing has drained the main-thread queue yet, so the command still counts as pending,
    // however fast the server answers.
    EXPECT_EQ(QMTarnbeckSendCommand::GetPendingCount(), 1);
    ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 1; }));
    // The list is announced before the completion, so whoever acts on the completion already finds
    // the new projects in the manager.
    EXPECT_EQ(fLog.Entries(), (std::vector<std::string>{"Sent: Signing in", "Project list updated",
                                                        "Complete: Signed in successfully"}));
    EXPECT_EQ(QMTarnbeckSendCommand::GetPendingCount(), 0);
    EXPECT_TRUE(manager.IsSignedIn());
    EXPECT_EQ(manager.GetUsername(), "ann");
    const auto projects = manager.GetProjects();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].GetFileID(), "7");
    EXPECT_EQ(projects[0].GetFileName(), "Pilot.qmx");
    EXPECT_EQ(projects[0].GetVersion(), 3);
    EXPECT_EQ(projects[0].GetDraftName(), "Second Draft");
}

TEST_F(QMTarnbeckRequestsTest, AWrongPasswordIsRefusedAndNothingIsKept) {
    TarnbeckTestServer server(Answer);
    QMTarnbeckMgr& manager = fEnvironment.UseServer(server.Address());
    (new QMTarnbeckSignInCommand("ann", "wrong"))->Execute();
    ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 1; }));
    EXPECT_EQ(fLog.LastCompletion(), "Invalid username or password");
    EXPECT_FALSE(manager.IsSignedIn());
    // The password that was tried must not stay in the manager after the refusal.
    EXPECT_EQ(manager.GetPassword(), "");
}

TEST_F(QMTarnbeckRequestsTest, AnUnreachableServerSignsOutAndCountsDown) {
    // Names under .invalid are reserved and do not resolve, so the connection fails without
    // depending on what runs on this computer.
    QMTarnbeckMgr& manager = fEnvironment.UseServer("no-such-host.invalid:59781");
    // Without credentials there would be no signed-in user for the failure to sign out.
    manager.SetCredentials("ann", "secret");
    (new QMTarnbeckUpdateVersionListCommand("7"))->Execute();
    (new QMTarnbeckUpdateVersionListCommand("8"))->Execute();
    EXPECT_EQ(QMTarnbeckSendCommand::GetPendingCount(), 2);
    ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 2; }));
    EXPECT_EQ(QMTarnbeckSendCommand::GetPendingCount(), 0);
    EXPECT_EQ(fLog.LastCompletion(), "Could not connect");
    EXPECT_FALSE(manager.IsSignedIn());
    // Signed out once: the second failure finds nobody signed in.
    EXPECT_EQ(std::count(fLog.Entries().begin(), fLog.Entries().end(), "Forced or manual sign out of tarnbeck"), 1);
}

TEST_F(QMTarnbeckRequestsTest, TheVersionListIsReadWithItsEmptyFieldsKept) {
    TarnbeckTestServer server(Answer);
    QMTarnbeckMgr& manager = fEnvironment.UseServer(server.Address());
    (new QMTarnbeckUpdateVersionListCommand("7"))->Execute();
    ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 1; }));
    EXPECT_EQ(fLog.LastCompletion(), "Version list updated");
    const auto versions = manager.GetVersionList();
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].version, "4");
    EXPECT_EQ(versions[0].draftName, "Blue");
    // The line is "3", an empty field, then "Fixed act two". If the empty field were dropped, the
    // comment would move up into the draft name.
    EXPECT_EQ(versions[1].draftName, "");
    EXPECT_EQ(versions[1].comment, "Fixed act two");
    EXPECT_FALSE(versions[1].saved.empty());
    ASSERT_TRUE(server.WaitForRequests(1));
    // Nobody has signed in here, so the user name and password lines are sent with empty values
    // and not left out.
    EXPECT_EQ(server.Requests()[0], "Username\t\r\nPassword\t\r\nContent-Length\t0\r\n"
                                    "Action\tupdate version list request\r\nFileID\t7\r\n\r\n");
}

TEST_F(QMTarnbeckRequestsTest, ADownloadReplacesTheLocalCopyWholeAndStoresItsIdentity) {
    TarnbeckTestServer server(Answer);
    fEnvironment.UseServer(server.Address());
    const std::string path = GetTarnbeckWorkingFolder() + "Pilot.qmx";
    // The old copy has 41 bytes and the download 12, so a write over the old bytes without cutting
    // the file would leave a visible tail.
    qmtest::WriteFile(path, "an older, longer local copy of the script");
    std::string delivered;
    (new QMTarnbeckDownloadFileCommand(
         "7", "Pilot.qmx",
         [&](const std::string& body, const std::string&) { delivered = body, WriteFileReplacing(path, body); },
         [] {}))
        ->Execute();
    ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 1; }));
    EXPECT_EQ(fLog.LastCompletion(), "Project downloaded");
    EXPECT_EQ(qmtest::ReadFile(path), "<Quillmate/>");
    const auto info = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath(path);
    // The reply carries no file ID, so the 7 comes from the command; version 5 and draft "Green"
    // come from the reply's fields.
    EXPECT_EQ(info.GetFileID(), "7");
    EXPECT_EQ(info.GetVersion(), 5);
    EXPECT_EQ(info.GetDraftName(), "Green");
    EXPECT_FALSE(info.IsModified());
}

TEST_F(QMTarnbeckRequestsTest, ADownloadCutShortLeavesTheLocalCopyAlone) {
    TarnbeckTestServer server([](const std::string&) {
        // Announces 5000 bytes and sends 7, so the body never becomes complete although the header
        // can be read in full.
        return Reply{"Action\topen file response\r\nFileVersion\t5\r\nContent-Length\t5000\r\n\r\n<Quillm"};
    });
    fEnvironment.UseServer(server.Address());
    const std::string path = GetTarnbeckWorkingFolder() + "Pilot.qmx";
    qmtest::WriteFile(path, "the local copy");
    bool succeeded = false;
    (new QMTarnbeckDownloadFileCommand("7", "Pilot.qmx", [&](const std::string&, const std::string&) { succeeded = true; },
                                       [] {}))
        ->Execute();
    ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 1; }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(qmtest::ReadFile(path), "the local copy");
    // The header did say version 5; 0 shows that nothing of a broken download is recorded for the
    // local file.
    EXPECT_EQ(QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath(path).GetVersion(), 0);
}

TEST_F(QMTarnbeckRequestsTest, DeletingAProjectRemovesItsLocalCopy) {
    TarnbeckTestServer server(Answer);
    QMTarnbeckMgr& manager = fEnvironment.UseServer(server.Address());
    // Gives the manager one project first, so that the empty list checked below is the result of
    // the server's answer and not the starting state.
    manager.SetProjectList("7\tPilot.qmx\t3\n");
    const std::string path = GetTarnbeckWorkingFolder() + "Pilot.qmx";
    qmtest::WriteFile(path, "local");
    QMTarnbeckRequests::DeleteProject("Pilot.qmx");
    ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 1; }));
    EXPECT_EQ(fLog.LastCompletion(), "Project deleted successfully");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(manager.GetProjects().empty());
    ASSERT_TRUE(server.WaitForRequests(1));
    // The text ends with the empty line straight after Filename, so the project is named by its
    // file name alone and no further field follows.
    EXPECT_NE(server.Requests()[0].find("Action\tmark document as deleted request\r\nFilename\tPilot.qmx\r\n\r\n"),
              std::string::npos);
}

TEST_F(QMTarnbeckRequestsTest, FileIdExistsOnlyForYes) {
    TarnbeckTestServer server(Answer);
    fEnvironment.UseServer(server.Address());
    // This call returns the answer itself, so there is no completion to pump for.
    EXPECT_TRUE(QMTarnbeckRequests::FileIdExists("7"));
    EXPECT_FALSE(QMTarnbeckRequests::FileIdExists("8"));
    // A server that cannot be reached gives the same false as an unknown ID; a caller cannot tell
    // the two apart.
    fEnvironment.UseServer("no-such-host.invalid:1");
    EXPECT_FALSE(QMTarnbeckRequests::FileIdExists("7"));
}

TEST_F(QMTarnbeckRequestsTest, ADocumentBeingSavedCannotCloseUntilTheReply) {
    TarnbeckTestServer server([](const std::string&) {
        // The delay of 300 ms keeps the save under way while CanClose is asked. The answer is "no"
        // on purpose: a refused save must release the document just as a successful one does.
        return Reply{"Action\tsave document response\r\nContent-Length\t2\r\n\r\nno", Reply::Manner::kAnswer,
                     300ms};
    });
    fEnvironment.UseServer(server.Address());
    struct EmptyDocument : QMDocument {
        void Read(QMIStream&) override {}
        void Write(QMOStream&) override {}
        int32_t GetPageCount() override { return 1; }
    };
    // The command is given a reference to this document, so the peer has to live until the
    // completion has been pumped.
    QMNullPlatformDocument peer(std::make_unique<EmptyDocument>());
    (new QMTarnbeckSendSaveCommand(*peer.GetDocument(), "comment", "Blue"))->Execute();
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_FALSE(peer.CanClose());
    ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 1; }));
    EXPECT_TRUE(peer.CanClose());
}

// The sign-in dialog's model, as its window reads it after each change.
struct SignInChanges : QMObserver {
    // Registers for this one dialog as the sender, so the count tells how often its model
    // announced a change.
    explicit SignInChanges(const QMTarnbeckSignInDialog& dialog) {
        QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kTarnbeckSignInChanged, &dialog);
    }
    void Notify(const QMNotification&) override { ++count; }
    int count = 0;
};

TEST_F(QMTarnbeckRequestsTest, TheDialogKeepsThePasswordInTheKeyringOnly) {
    TarnbeckTestServer server(Answer);
    fEnvironment.UseServer(server.Address());
    {
        QMTarnbeckSignInDialog dialog;
        SignInChanges changes(dialog);
        EXPECT_EQ(dialog.TakeFocus(), QMTarnbeckSignInDialog::Field::kUsername);
        // The wish for the focus is handed out once; asking again without a new reason gives
        // nothing, so a window that rereads the model does not pull the focus back.
        EXPECT_EQ(dialog.TakeFocus(), std::nullopt);
        dialog.SignIn("ann", "wrong", true);
        // Status and busy state change inside SignIn itself, before the queue is drained, and are
        // announced as one change.
        EXPECT_EQ(dialog.GetStatusText(), "Connecting...");
        EXPECT_TRUE(dialog.IsBusy());
        EXPECT_EQ(changes.count, 1);
        ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 1; }));
        EXPECT_EQ(dialog.GetStatusText(), "Invalid username or password");
        EXPECT_FALSE(dialog.IsBusy());
        // After a refusal the focus goes to the password, where the first opening with no name
        // known asked for the user name.
        EXPECT_EQ(dialog.TakeFocus(), QMTarnbeckSignInDialog::Field::kPassword);
        EXPECT_FALSE(dialog.IsSignedIn());
        EXPECT_EQ(changes.count, 2);

        dialog.SignIn("ann", "secret", true);
        ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 2; }));
        EXPECT_TRUE(dialog.IsSignedIn());
        // Each attempt announces two changes, its start and its result, so two attempts make 4.
        EXPECT_EQ(changes.count, 4);
        QMPreference preference;
        std::string username;
        preference.GetString(QMPrefKeys::kTarnbeckUsername, username);
        EXPECT_EQ(username, "ann");
        EXPECT_EQ(QMSecretStore::Instance().Get(QMPrefKeys::kTarnbeckPassword).value_or(""), "secret");
    }
    // The settings file holds no password.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::getenv("XDG_CONFIG_HOME")))
        if (entry.is_regular_file()) {
            // Searches every regular file below the settings folder for the password's text, so it
            // would be found under whatever key it was written.
            EXPECT_EQ(qmtest::ReadFile(entry.path()).find("secret"), std::string::npos);
        }

    // Opening again: the name back, the focus in the password field, which
    // the model never fills.
    {
        QMTarnbeckSignInDialog again;
        EXPECT_EQ(again.GetUsername(), "ann");
        EXPECT_TRUE(again.GetAutoSignIn());
        EXPECT_EQ(again.TakeFocus(), QMTarnbeckSignInDialog::Field::kPassword);
        EXPECT_EQ(again.GetStatusText(), "");
    }

    // Without Auto Sign In, nothing is kept.
    QMTarnbeckSignInDialog third;
    third.SignIn("ann", "secret", false);
    // The log has run since the start of the test, so the two attempts above are counted too and
    // this one is the third.
    ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == 3; }));
    EXPECT_TRUE(third.IsSignedIn());
    // The successful sign-in above had stored the password, so it takes an actual removal to pass
    // here. The empty user name in a fresh dialog below shows the same for the name.
    EXPECT_FALSE(QMSecretStore::Instance().Get(QMPrefKeys::kTarnbeckPassword).has_value());
    EXPECT_EQ(QMTarnbeckSignInDialog().GetUsername(), "");
}

// Only the server's own "no" is a wrong user name or password; a server
// that misbehaves is said to, and the dialog shows it with its controls
// back on.
TEST(QMTarnbeckSignInTest, SaysWhatHappenedWhenTheAnswerIsNone) {
    struct Case {
        const char* name;
        Reply reply;
        bool allowPlainLocal;
        std::string_view shown;
    };
    // The "hangs up" case sends 1 of 3 announced bytes. "another action" has a fitting "yes" but
    // answers a different request. The length 4294967296 is 2 to the power of 32, which would
    // become 0 if it were squeezed into 32 bits. In "plain" the server would say yes, but the
    // client may not send the password over a plain connection.
    const std::vector<Case> cases = {
        {"silent", {"", Reply::Manner::kNeverAnswer}, true, QMTarnbeckText::kNoAnswer},
        {"hangs up", {"Action\tlogin response\r\nContent-Length\t3\r\n\r\ny"}, true,
         QMTarnbeckText::kConnectionLost},
        {"garbage", {"HTTP/1.1 200 OK\r\n\r\n"}, true, QMTarnbeckText::kNotUnderstood},
        {"another action", {"Action\tsave document response\r\nContent-Length\t3\r\n\r\nyes"}, true,
         QMTarnbeckText::kNotUnderstood},
        {"two gigabytes", {"Action\tlogin response\r\nContent-Length\t4294967296\r\n\r\nyes"}, true,
         QMTarnbeckText::kNotUnderstood},
        {"plain", {"Action\tlogin response\r\nContent-Length\t3\r\n\r\nyes"}, false,
         QMTarnbeckText::kRefusedPlainLocal},
        {"no", {"Action\tlogin response\r\nContent-Length\t2\r\n\r\nno"}, true, QMTarnbeckText::kInvalidLogin},
    };
    for (const Case& c : cases) {
        QMTarnbeckLimits limits;
        // Half a second is enough for a local answer and ends the silent case long before
        // PumpUntil's own limit of 15 seconds.
        limits.exchangeMs = 500;
        // The limits reach the client only through the socket factory that this constructor
        // installs, so each case builds a new environment.
        cloudtest::CloudEnvironment environment(limits);
        NotificationLog log;
        TarnbeckTestServer server([&](const std::string&) { return c.reply; });
        environment.UseServer(server.Address(), c.allowPlainLocal);
        QMTarnbeckSignInDialog dialog;
        dialog.SignIn("ann", "secret", false);
        ASSERT_TRUE(PumpUntil([&] { return log.CompletedCount() == 1; })) << c.name;
        EXPECT_EQ(log.LastCompletion(), c.shown) << c.name;
        EXPECT_EQ(dialog.GetStatusText(), c.shown) << c.name;
        // The dialog must leave its busy state after each kind of failure, or the user could not
        // try again.
        EXPECT_FALSE(dialog.IsBusy()) << c.name;
        EXPECT_FALSE(QMTarnbeckMgr::Instance()->IsSignedIn()) << c.name;
    }
}

TEST(QMTarnbeckListsTest, ProjectListLinesSkipEmptyFieldsAndStopAtABadVersion) {
    const auto projects = ParseProjectList(
        "7\tPilot.qmx\t3\t2014-05-01 10:00:00\tSecond Draft\r\n"
        "9\t\tMovie.qmx\t2\n"
        "\n"
        "5\tBad.qmx\tx\t2014-05-01 10:00:00\tDraft\r"
        "6\t../../escape.qmx\t1\n");
    // The lines for 7, 9 and 5 give projects; the blank line and the name that climbs out of its
    // folder give none.
    ASSERT_EQ(projects.size(), 3u);
    // The empty field in the line for 9 is skipped, so "Movie.qmx" is still taken as the name and
    // 2 as the version.
    EXPECT_EQ(projects[1].GetFileName(), "Movie.qmx");
    EXPECT_EQ(projects[1].GetVersion(), 2);
    // The "x" is no version, and reading of that line ends there: the project is kept, but the
    // date and draft that follow it stay empty.
    EXPECT_EQ(projects[2].GetVersion(), QMTarnbeckProject::kUnknownVersion);
    EXPECT_EQ(projects[2].GetLastSaved(), "");
    EXPECT_EQ(projects[2].GetDraftName(), "");
}

TEST(QMTarnbeckListsTest, VersionListNoOrErrorIsEmpty) {
    EXPECT_TRUE(ParseVersionList("no").empty());
    EXPECT_TRUE(ParseVersionList("error").empty());
    // Unlike in a project list, the empty field counts here, so the comment is the third field.
    // The last line needs no line end.
    EXPECT_EQ(ParseVersionList("3\t\tFixed act two\t2014-05-01 10:00:00").at(0).comment, "Fixed act two");
}

TEST(QMTarnbeckListsTest, TitlesOfProjectsAndVersions) {
    EXPECT_EQ(ReadOnlyVersionTitle("Pilot.qmx", {"3", "Second Draft", "", ""}),
              "Pilot.qmx v.#3 Second Draft (Read Only)");
    // An empty draft name leaves no second space before "(Read Only)".
    EXPECT_EQ(ReadOnlyVersionTitle("Pilot.qmx", {"4", "", "", ""}), "Pilot.qmx v.#4 (Read Only)");
    EXPECT_EQ(ProjectDocumentTitle("Pilot.qmx", "Blue"), "Pilot.qmx (Blue)");
    // A dot, a slash, a backslash, a question mark or no text at all makes a title invalid, while
    // letters, digits and spaces pass.
    for (const char* bad : {"Act 1.2", "A/B", "Notes?", "", "a\\b"}) EXPECT_TRUE(IsProjectTitleInvalid(bad)) << bad;
    EXPECT_FALSE(IsProjectTitleInvalid("Act 1 draft"));
}

}  // namespace
