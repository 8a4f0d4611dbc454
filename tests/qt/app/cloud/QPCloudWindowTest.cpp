// The cloud client in the real window, against a cloud server on this
// computer: sign in (a wrong password refused, then the right one, typed
// with real keys), add the open script as a project, save it with a comment
// while typing goes on during the server's two-second pause, list its
// versions, open an older one read-only, compare two, set one as current
// and delete the project. Screenshots: build/screenshots/cloud-*.png.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "QMTarnbeckBoostSocket.h"
#include "TarnbeckTestServer.h"
#include "QMPreference.h"
#include "QMSecretStore.h"
#include "QMTarnbeckData.h"
#include "QMTarnbeckFileInfo.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckSendCommand.h"
#include "QMTarnbeckTexts.h"
#include "QMTarnbeckDialogFactory.h"
#include "QMTarnbeckVocabulary.h"
#include "QMPlatformDocument.h"
#include "QMTestSupport.h"
#include "QPTarnbeckCommentDialogs.h"
#include "QPTarnbeckSignInDialog.h"
#include "QPTarnbeckWindows.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
using cloudtest::Reply;

// The service: one user, "ann" with "secret"; projects by name, each a
// list of versions (document, draft name, comment), the newest last.
class CloudService {
public:
    // One saved state of a project. Its number is not stored: it is the place in the project's
    // list plus one, so the first is version 1.
    struct Version {
        std::string body, draft, comment;
    };

    // Takes one whole request and builds its reply. The user name and password are checked on each
    // request, not just at sign-in, so the service keeps no session. A wrong pair and an unknown
    // action both get "no" under the response name that belongs to the action.
    Reply Answer(const std::string& wire) {
        // An empty line ends the header block. The header is parsed up to it, and the body starts
        // four characters later, after the two line ends.
        const size_t blank = wire.find("\r\n\r\n");
        QMTarnbeckData request;
        request.ParseHeaderBlock(std::string_view(wire).substr(0, blank));
        const std::string body = wire.substr(blank + 4);
        const std::string action = request.GetAction();
        // Covers all the work on fProjects below, as the test reads the same map through
        // VersionCount, Latest and Has. List is called with the lock held and must not take it
        // again, since a std::mutex cannot be locked twice by one thread.
        std::lock_guard lock(fMutex);
        if (request.GetField("Username") != "ann" || request.GetField("Password") != "secret")
            return Respond(QMTarnbeck::ResponseNameFor(action), "no");
        const std::string name = request.GetField("Filename");
        if (action == "login request") return Respond("login response", "yes", {{"ProjectList", List()}});
        if (action == "add document request") {
            // Adding puts a list of one version in place of whatever the name held, which is why
            // the reply can state version 1 outright.
            fProjects[name] = {{body, request.GetField("DraftName"), request.GetField("VersionComment")}};
            return Respond("add document response", "yes",
                           {{"FileID", IdOf(name)}, {"FileVersion", "1"}, {"ProjectList", List()}});
        }
        if (action == "save document request") {
            auto& versions = fProjects[name];
            // The new version goes last, so the size of the list is its number: the first save
            // after an add answers 2.
            versions.push_back({body, request.GetField("DraftName"), request.GetField("VersionComment")});
            Reply reply = Respond("save document response", "yes",
                                  {{"FileVersion", std::to_string(versions.size())}, {"Filename", name},
                                   {"DraftName", versions.back().draft}, {"FileSaveDate", "2026-12-17 10:00:00"}});
            // The wait belongs to the reply and is no sleep in this method, so the lock is free
            // during it. The version is already stored while the client still waits to hear of it.
            reply.delay = std::chrono::seconds(2);
            return reply;
        }
        if (action == "update version list request") {
            // This request and the one that opens a file name the project by its id; the others
            // that need a project send its file name.
            const auto& versions = fProjects[NameOf(request.GetField("FileID"))];
            std::string list;
            // A line a version: a comment's line breaks cannot travel here.
            for (size_t n = versions.size(); n > 0; --n) {
                // Works on a copy, so the stored comment keeps its line breaks. Tabs part the
                // fields and a line end closes the row. The rows run from newest to oldest, so
                // with two versions row 0 is version 2.
                std::string comment = versions[n - 1].comment;
                // A carriage return and a line feed each become a space, so "Act one\r\nAct two"
                // travels with two spaces in the middle.
                for (char& c : comment)
                    if (c == '\r' || c == '\n') c = ' ';
                list += std::to_string(n) + "\t" + versions[n - 1].draft + "\t" + comment + "\t2026-12-17 10:00:00\n";
            }
            return Respond("update version list response", list);
        }
        if (action == "download file at version request") {
            const auto& versions = fProjects[name];
            const size_t n = size_t(request.GetFieldAsInt("FileVersion"));
            // Versions count from 1, so number n is found at n - 1, and 0 or a number past the
            // list is answered with "no".
            return Respond("download file at version response", n >= 1 && n <= versions.size() ? versions[n - 1].body : "no");
        }
        if (action == "set version as current request") {
            auto& versions = fProjects[name];
            const size_t n = size_t(request.GetFieldAsInt("FileVersion"));
            // Nothing is moved or taken away: the old body is added again as the newest version,
            // with the draft name and comment of the request. Making version 1 of two current
            // gives a version 3 with the body of version 1. A number outside the list makes at()
            // throw.
            versions.push_back({versions.at(n - 1).body, request.GetField("DraftName"), request.GetField("VersionComment")});
            return Respond("set version as current response", "yes", {{"ProjectList", List()}});
        }
        if (action == "open file request") {
            const std::string project = NameOf(request.GetField("FileID"));
            const auto& versions = fProjects[project];
            // Opening gives the newest version, so after an older one was set as current its body
            // is what comes back here.
            return Respond("open file response", versions.back().body,
                           {{"Filename", project}, {"FileVersion", std::to_string(versions.size())},
                            {"DraftName", versions.back().draft}});
        }
        if (action == "mark document as deleted request") {
            fProjects.erase(name);
            return Respond("mark document as deleted response", "yes", {{"ProjectList", List()}});
        }
        return Respond(QMTarnbeck::ResponseNameFor(action), "no");
    }

    size_t VersionCount(const std::string& name) {
        std::lock_guard lock(fMutex);
        // The count is asked first because the index operator would create an unknown project.
        return fProjects.count(name) ? fProjects[name].size() : 0;
    }
    Version Latest(const std::string& name) {
        std::lock_guard lock(fMutex);
        // Returns a copy, so the caller holds nothing that a later request could change. An
        // unknown name throws.
        return fProjects.at(name).back();
    }
    bool Has(const std::string& name) {
        std::lock_guard lock(fMutex);
        return fProjects.count(name) != 0;
    }

private:
    // An id is the file name behind three characters, and NameOf drops three again: "id-Diner.qmx"
    // gives "Diner.qmx". A change to the prefix has to be made in both.
    static std::string IdOf(const std::string& name) { return "id-" + name; }
    static std::string NameOf(const std::string& id) { return id.substr(3); }
    // One line for each project, with tabs between id, name, number of versions, date and newest
    // draft name. The map puts the projects in order of name. The caller must hold the lock, and a
    // project must have at least one version, as the last one is read.
    std::string List() const {
        std::string list;
        for (const auto& [name, versions] : fProjects)
            list += IdOf(name) + "\t" + name + "\t" + std::to_string(versions.size()) + "\t2026-12-17 10:00:00\t" +
                    versions.back().draft + "\n";
        return list;
    }
    // Builds the answer with the program's own request class, so it has the form the client reads.
    // The other parts of the reply keep their defaults; the save action sets its delay afterwards.
    static Reply Respond(const std::string& action, const std::string& body,
                         const std::vector<std::pair<std::string, std::string>>& fields = {}) {
        QMTarnbeckData response;
        response.AddField("Action", action);
        for (const auto& [name, value] : fields) response.AddField(name, value);
        response.SetBody(body);
        return Reply{response.Serialize()};
    }

    std::mutex fMutex;
    // Keyed by the file name with its ending, such as "Diner.qmx", and not by the title typed in
    // the dialog.
    std::map<std::string, std::vector<Version>> fProjects;
};

class QPCloudWindowTest : public ProgramWithAlertsTest {
protected:
    // A command that sends a request returns before the answer is in. The tests therefore wait for
    // this together with the change they expect to see on screen.
    static bool Idle() { return !QMTarnbeckSendCommand::IsRequestPending(); }
    // The whole script as characters, with case styles left out and object marks kept, so that the
    // contents of two windows can be compared.
    static std::string Chars(QPChildFrame& window) {
        QMTxText& text = *window.GetDocument().GetScriptDocument().GetText();
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    // Null while no window has the title, so it can be polled until the window appears.
    QPChildFrame* WindowTitled(const std::string& title) {
        for (QPChildFrame* window : Windows().Windows())
            if (window->GetDocument().GetTitle() == title) return window;
        return nullptr;
    }
    static void CloseWindow(QPChildFrame& window) {
        // With the modified flag off, the close has no unsaved changes to deal with. Anything
        // typed since the last save is dropped.
        window.GetDocument().GetScriptDocument().SetModified(false);
        window.parentWidget()->close();
        // Qt puts off the deletion of a closed window. Sending those events now makes sure that it
        // is gone before the next step, which may need the project to be closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The text has to match exactly, with the ampersand of the shortcut key where there is one.
    // Null if no button has it.
    static QPushButton* Button(QWidget& window, const QString& text) {
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == text) return button;
        return nullptr;
    }
    // The sign-in dialog's fields and buttons: all off while a request runs.
    static bool SignInControlsEnabled(QWidget& dialog, bool on) {
        std::vector<QWidget*> controls = {dialog.findChild<QLineEdit*>(QStringLiteral("username")),
                                          dialog.findChild<QLineEdit*>(QStringLiteral("password")),
                                          dialog.findChild<QCheckBox*>(), Button(dialog, QStringLiteral("Sign In")),
                                          Button(dialog, QStringLiteral("Work Offline"))};
        // A control that is not found counts as a failure, whichever state was asked for.
        return std::all_of(controls.begin(), controls.end(),
                           [on](QWidget* control) { return control && control->isEnabled() == on; });
    }
    static void SelectRows(QTableWidget& list, std::initializer_list<int> rows) {
        // The selection below only adds rows, so the old one has to go first.
        list.clearSelection();
        for (int row : rows)
            list.selectionModel()->select(list.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    CloudService service;
    // The handler reaches the service through this object, so the service is declared before the
    // server: it is then built first and outlives it.
    cloudtest::TarnbeckTestServer server{[this](const std::string& request) { return service.Answer(request); }};
    TempDir folder;
};

// Follows one project from sign-in to deletion. Each stage needs what the stages before it left
// behind, so their order is fixed. The service holds 1 version after the add, 2 after the save and
// 3 after an old one is set as current.
TEST_F(QPCloudWindowTest, SignInAddSaveVersionsCompareSetCurrentAndDelete) {
    QMPreference preference;
    preference.SetString("Tarnbeck Server", server.Address());
    // The test server talks without encryption, and the program sends a password that way only
    // with this setting on; the "plain" case of the last test shows the refusal.
    preference.SetBool("Tarnbeck Allow Plain Local", true);
    const auto path = folder.Path() / "Diner.qmx";
    WriteFile(path, ReadFile(Fixture("xml/short-script.qmx")));
    QPChildFrame* script = Windows().Open(path.string());
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(WaitFor([&] { return script->GetPanes().ScriptDisplay() && script->GetPanes().ScriptDisplay()->hasFocus(); }));

    // Sign in: a wrong password first, typed with real keys.
    auto statusIs = [](const char* text) {
        // Polled before the dialog is up and after it has gone, so each step allows for null. The
        // text alone is not enough: the next keys go to the password field, which must be enabled
        // again and have the focus.
        auto* dialog = ShownModal<QPTarnbeckSignInDialog>();
        auto* status = dialog ? dialog->findChild<QLabel*>(QStringLiteral("status")) : nullptr;
        auto* password = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("password")) : nullptr;
        return status && status->text() == QLatin1String(text) && password->isEnabled() && password->hasFocus();
    };
    // Both sets of keys are prepared before the command further down, because that command does
    // not return until the sign-in dialog is closed. Each waits for its own condition and then
    // types.
    DeferredKeys wrong([] { return ShownModal<QPTarnbeckSignInDialog>() != nullptr; },
                       QStringList{QStringLiteral("type --delay 20 ann"), QStringLiteral("key Tab"),
                                   QStringLiteral("type --delay 20 wrong"), QStringLiteral("key Return")});
    bool refusedSeen = false;
    // The condition also records its result, so that the test can tell afterwards that the refusal
    // was really on screen.
    DeferredKeys right([&] { return refusedSeen = statusIs("Invalid username or password"); },
                       [] {
                           SaveScreenshot("cloud-sign-in-refused.png");
                           // The focus is in the password field, so the whole wrong password is
                           // selected and typed over. The user name stays as it was.
                           return QStringList{QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 20 secret"),
                                              QStringLiteral("key Return")};
                       });
    Frame().DoCommand(34009);
    EXPECT_TRUE(refusedSeen);
    ASSERT_TRUE(WaitFor([] { return QMTarnbeckMgr::Instance()->IsSignedIn(); }));
    EXPECT_EQ(QMTarnbeckMgr::Instance()->GetUsername(), "ann");
    // Auto Sign In was left off: the password is kept nowhere.
    EXPECT_FALSE(QMSecretStore::Instance().Get("Tarnbeck Password").has_value());

    // Add the script as a project: the script's name is the title, selected;
    // a title with a dot is refused with an alert and selected again.
    OnShownModal<QPTarnbeckAddDialog> add([&](QPTarnbeckAddDialog& dialog) {
        auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("projectTitle"));
        EXPECT_EQ(title->text(), QStringLiteral("Diner"));
        EXPECT_EQ(title->selectedText(), QStringLiteral("Diner"));
        alerts->alerts.clear();
        title->setText(QStringLiteral("Act 1.2"));
        // The title is refused and the dialog stays open, so the same handler can correct it and
        // accept again below. The alerts were emptied just before, so the list holds this refusal
        // alone.
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(alerts->alerts, std::vector<std::string>{"Invalid Project Title"});
        EXPECT_EQ(title->selectedText(), QStringLiteral("Act 1.2"));
        // The service knows a project by its title plus ".qmx", so this is the name a wrongly
        // accepted title would have had.
        EXPECT_EQ(service.VersionCount("Act 1.2.qmx"), 0u);
        title->setText(QStringLiteral("Diner"));
        dialog.findChild<QLineEdit*>(QStringLiteral("draftName"))->setText(QStringLiteral("First Draft"));
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("comment"))->setPlainText(QStringLiteral("The start"));
        dialog.accept();
    });
    Frame().DoCommand(33999);
    ASSERT_TRUE(WaitFor([&] { return Idle() && script->GetDocument().GetScriptDocument().IsTarnbeckDocument(); }));
    EXPECT_EQ(service.VersionCount("Diner.qmx"), 1u);
    EXPECT_EQ(script->GetDocument().GetTitle(), "Diner.qmx (First Draft)");
    // The project has a file of its own in the working folder, apart from the script that was
    // opened from the test's folder.
    const std::string projectPath = GetTarnbeckWorkingFolder() + "Diner.qmx";
    EXPECT_TRUE(std::filesystem::exists(projectPath));

    // Save with a comment; the server takes two seconds, and typing goes on.
    OnShownModal<QPSaveWithCommentDlg> save([](QPSaveWithCommentDlg& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("draftName"))->setText(QStringLiteral("Second Draft"));
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("comment"))->setPlainText(QStringLiteral("Act one\nAct two"));
        dialog.accept();
    });
    Frame().DoCommand(57604);
    ASSERT_TRUE(save.Done());
    // The request must still be under way at this point, or the typing below would prove nothing
    // about working during a save.
    ASSERT_FALSE(Idle()) << "the save was not sent: " << testing::PrintToString(alerts->alerts);
    // Taken after the save was sent and before "Hello" is typed. Nothing was typed since the add
    // either, so versions 1 and 2 both hold these characters. The read-only window and the
    // restored draft are compared with them below.
    const std::string before = Chars(*script);
    ASSERT_TRUE(SendWhile(*script, {QStringLiteral("type --delay 10 Hello")},
                          [&] { return Chars(*script).find("Hello") != std::string::npos; }));
    // "Hello" is in the script and the two-second answer is still out, so the keys were handled
    // during the request and not after it.
    EXPECT_FALSE(Idle()) << "the typing waited for the server";
    ASSERT_TRUE(WaitFor(Idle));
    EXPECT_EQ(service.VersionCount("Diner.qmx"), 2u);
    // The line feed typed in the dialog reaches the service as a carriage return and a line feed.
    EXPECT_EQ(service.Latest("Diner.qmx").comment, "Act one\r\nAct two");
    EXPECT_EQ(script->GetDocument().GetTitle(), "Diner.qmx (Second Draft)");
    SaveScreenshot("cloud-saved.png");

    // The version history.
    Frame().DoCommand(34007);
    // This window is fetched from its factory and not handled as a modal dialog, for it stays open
    // while the test works with script windows beside it.
    auto* history = dynamic_cast<QPTarnbeckVersionHistoryDialog*>(
        QMTarnbeckVersionHistoryDialogFactory::Instance()->GetDialog());
    ASSERT_NE(history, nullptr);
    auto* list = history->findChild<QTableWidget*>(QStringLiteral("list"));
    // The window can be there before its list is, so the wait asks for the answer, both rows and
    // the visible window together.
    ASSERT_TRUE(WaitFor([&] { return Idle() && list->rowCount() == 2 && history->isVisible(); }));
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Diner.qmx Version History"));
    EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("Second Draft"));
    SaveScreenshot("cloud-versions.png");

    // The older version, read-only, in a window of its own.
    SelectRows(*list, {1});
    Button(*history, QStringLiteral("&View (Read Only)"))->click();
    QPChildFrame* older = nullptr;
    // The window opens only after the download, so the pointer is set by the condition itself once
    // the title turns up.
    ASSERT_TRUE(WaitFor([&] { return Idle() && (older = WindowTitled("Diner.qmx v.#1 First Draft (Read Only)")); }));
    EXPECT_EQ(Chars(*older), before);

    // The two versions compared.
    SelectRows(*list, {0, 1});
    // A click on a disabled button does nothing, and the wait below would then simply run out.
    // This check gives the real cause.
    ASSERT_TRUE(Button(*history, QStringLiteral("&Compare Versions"))->isEnabled());
    Button(*history, QStringLiteral("&Compare Versions"))->click();
    ASSERT_TRUE(WaitFor([&] { return Idle() && WindowTitled("Diner.qmx version comparison"); }));
    SaveScreenshot("cloud-compare.png");

    // Set as current is refused while the project is open; then, closed, it
    // makes version 1 the current draft and opens it.
    alerts->alerts.clear();
    SelectRows(*list, {1});
    Button(*history, QStringLiteral("&Set as Current Draft"))->click();
    // The refusal comes at once, without a wait for the server, as the check follows directly on
    // the click.
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_NE(alerts->alerts[0].find("as the current draft because the project \"Diner.qmx\" is open."),
              std::string::npos);
    alerts->alerts.clear();
    // Closing drops the "Hello" typed during the save, which was never sent to the service.
    CloseWindow(*script);
    OnShownModal<QPSaveWithCommentDlg> rollback([](QPSaveWithCommentDlg& dialog) {
        // The proposed comment is made of the chosen version's number and its own comment, "The
        // start". The handler accepts it as it stands.
        EXPECT_EQ(dialog.findChild<QPlainTextEdit*>(QStringLiteral("comment"))->toPlainText(),
                  QStringLiteral("Set as current draft from version #1. The start"));
        dialog.accept();
    });
    SelectRows(*list, {1});
    Button(*history, QStringLiteral("&Set as Current Draft"))->click();
    QPChildFrame* current = nullptr;
    // The title shows the draft name of version 1 again, although the window now holds version 3.
    ASSERT_TRUE(WaitFor([&] { return Idle() && (current = WindowTitled("Diner.qmx (First Draft)")); }));
    EXPECT_EQ(service.VersionCount("Diner.qmx"), 3u);
    EXPECT_EQ(Chars(*current), before);
    // The file in the working folder has to equal the body of the newest version byte for byte,
    // not just show the same characters.
    EXPECT_EQ(ReadFile(projectPath), service.Latest("Diner.qmx").body);

    // Delete: refused while open, done once closed.
    Frame().DoCommand(34008);
    auto* projects = dynamic_cast<QPTarnbeckDialog*>(QMTarnbeckDialogFactory::Instance()->GetDialog());
    ASSERT_NE(projects, nullptr);
    auto* projectList = projects->findChild<QTableWidget*>(QStringLiteral("list"));
    ASSERT_TRUE(WaitFor([&] { return projects->isVisible() && projectList->rowCount() == 1; }));
    alerts->alerts.clear();
    SelectRows(*projectList, {0});
    Button(*projects, QStringLiteral("&Delete..."))->click();
    // As with setting a draft, an open project is refused at once and the service still has it.
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_NE(alerts->alerts[0].find("could not be deleted because the project is open"), std::string::npos);
    EXPECT_TRUE(service.Has("Diner.qmx"));
    alerts->alerts.clear();
    CloseWindow(*current);
    // Deleting a closed project asks first. The answer is taken from this value, so it has to be
    // in place before the click.
    alerts->answer = kQMAlertYes;
    SelectRows(*projectList, {0});
    SaveScreenshot("cloud-projects.png");
    Button(*projects, QStringLiteral("&Delete..."))->click();
    ASSERT_TRUE(WaitFor([&] { return Idle() && projectList->rowCount() == 0; }));
    EXPECT_FALSE(service.Has("Diner.qmx"));
    // Deleting removes the copy in the working folder as well as the project on the service.
    EXPECT_FALSE(std::filesystem::exists(projectPath));
}

// With no server named in the settings, File > Show Projects and File >
// Sign In say so in their windows, before a password is typed and after
// a try; the project window, opened to work offline, says it too.
// Screenshots: build/screenshots/missing-server-*.png.
TEST_F(QPCloudWindowTest, WithNoServerNamedShowProjectsAndSignInSayWhatIsMissing) {
    // The setting is removed, not filled with another address, so the program finds no server
    // named at all.
    QMPreference().DeleteValue("Tarnbeck Server");
    const QString missing = QString::fromLatin1(QMTarnbeckText::kNoServer.data(), int(QMTarnbeckText::kNoServer.size()));
    const auto statusIs = [&] {
        auto* dialog = ShownModal<QPTarnbeckSignInDialog>();
        auto* status = dialog ? dialog->findChild<QLabel*>(QStringLiteral("status")) : nullptr;
        auto* password = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("password")) : nullptr;
        // The focus is not asked for here, unlike in the first test; the text and an enabled
        // password field are enough.
        return status && status->text() == missing && password->isEnabled();
    };
    // Said as the dialog opens; a try says it again; Escape works offline.
    bool opened = false, tried = false;
    // The message is due as soon as the dialog opens, before anything is typed. The keys then make
    // a real try with a name and a password.
    DeferredKeys first([&] { return opened = statusIs(); },
                       [] {
                           SaveScreenshot("missing-server-sign-in.png");
                           return QStringList{QStringLiteral("type --delay 20 ann"), QStringLiteral("key Tab"),
                                              QStringLiteral("type --delay 20 secret"), QStringLiteral("key Return")};
                       });
    // The same text is already on screen before the try, so the condition also waits for the first
    // keys to be done. Otherwise Escape could close the dialog before the try was made.
    DeferredKeys second([&] { return first.Finished() && (tried = statusIs()); }, QStringList{QStringLiteral("key Escape")});
    // Opens the File menu by keyboard, gives it time to appear and picks the entry by its letter.
    // It is over once Escape has been sent and the sign-in dialog is gone.
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("key alt+f"), QStringLiteral("sleep 0.5"), QStringLiteral("key j")},
                          [&] { return second.Finished() && !ShownModal<QPTarnbeckSignInDialog>(); }));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(tried);
    EXPECT_FALSE(QMTarnbeckMgr::Instance()->IsSignedIn());

    auto* projects = dynamic_cast<QPTarnbeckDialog*>(QMTarnbeckDialogFactory::Instance()->GetDialog());
    ASSERT_NE(projects, nullptr);
    auto* status = projects->findChild<QLabel*>(QStringLiteral("status"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(WaitFor([&] { return projects->isVisible() && status->text() == missing; }))
        << status->text().toStdString();
    // The condition is never true, so this lets the whole time pass with events being handled, and
    // the picture shows a settled window.
    WaitFor([] { return false; }, 300);
    SaveScreenshot("missing-server-projects.png");
}

// Signing in to a server that misbehaves says what happened: no answer,
// the connection lost, the answer not understood, or the request refused
// here and why; only the server's own no is a wrong password. The writer
// types into the real dialog and reads its status line. Adding the script
// to a server whose answer is not understood says so in an alert.
TEST_F(QPCloudWindowTest, SignInAndAddSayWhatWentWrongWithTheServer) {
    // The program's own socket factory, with a short wait for an answer.
    QMTarnbeckSocketFactory* programSockets = QMTarnbeckSocketFactory::Instance();
    QMTarnbeckLimits limits;
    // Two seconds are enough for a local server and keep the case that never gets an answer short.
    limits.exchangeMs = 2000;
    auto* sockets = new QMTarnbeckBoostSocketFactory(limits);
    QMTarnbeckSocketFactory::SetInstance(sockets);
    // Puts the program's factory back even when a failed ASSERT leaves the test early. The order
    // matters: deleting ours first would leave the shared instance pointing at freed memory.
    struct Restore {
        QMTarnbeckSocketFactory* program;
        QMTarnbeckBoostSocketFactory* ours;
        ~Restore() {
            QMTarnbeckSocketFactory::SetInstance(program);
            delete ours;
        }
    } restore{programSockets, sockets};

    // One way for a server to misbehave and the exact status line the writer has to see. The name
    // labels failed checks and goes into the screenshot's file name.
    struct Case {
        const char* name;
        Reply reply;
        bool allowPlainLocal;
        const char* shown;
    };
    // "hangs-up" has a header without the empty line that ends it. "two-gigabytes" announces
    // 2147483648 bytes, one more than a signed 32-bit number can hold. "endless-header" pads a
    // field with 3 << 20 = 3145728 characters and never ends the header. "plain" has a proper
    // "yes" ready, so its message can come only from the client's own refusal. "refused" is the
    // one case that may speak of a wrong password.
    const std::vector<Case> cases = {
        {"silent", {"", Reply::Manner::kNeverAnswer}, true, "The server did not answer"},
        {"hangs-up", {"Action\tlogin response\r\nContent-Length\t3\r\n"}, true,
         "The connection to the server was lost"},
        {"two-gigabytes", {"Action\tlogin response\r\nContent-Length\t2147483648\r\n\r\nyes", Reply::Manner::kNeverAnswer},
         true, "The server's answer was not understood"},
        {"endless-header", {"Action\tlogin response\r\nX-Pad\t" + std::string(3 << 20, 'y'), Reply::Manner::kNeverAnswer},
         true, "The server's answer was not understood"},
        {"plain", {"Action\tlogin response\r\nContent-Length\t3\r\n\r\nyes"}, false,
         "Not sent: the connection to the server on this computer is not encrypted, and the setting \"Tarnbeck "
         "Allow Plain Local\" is off"},
        {"refused", {"Action\tlogin response\r\nContent-Length\t2\r\n\r\nno"}, true, "Invalid username or password"},
    };
    for (const Case& c : cases) {
        cloudtest::TarnbeckTestServer misbehaving([&](const std::string&) { return c.reply; });
        QMPreference preference;
        preference.SetString("Tarnbeck Server", misbehaving.Address());
        preference.SetBool("Tarnbeck Allow Plain Local", c.allowPlainLocal);
        // The name field is selected first so that typing replaces whatever it already holds.
        DeferredKeys keys([] { return ShownModal<QPTarnbeckSignInDialog>() != nullptr; },
                          QStringList{QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 20 ann"),
                                      QStringLiteral("key Tab"), QStringLiteral("type --delay 20 secret"),
                                      QStringLiteral("key Return")});
        // Once the answer is in, the status line is read, the screen kept,
        // and the writer works offline.
        // While the request runs, every control is off.
        std::string seen;
        bool connectingSeen = false;
        QTimer watch;
        // The command below does not return while the dialog is open, so a timer reads the status
        // line from within the dialog's own event loop.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = ShownModal<QPTarnbeckSignInDialog>();
            // Nothing is judged until all keys are typed, as an earlier status does not belong to
            // this try. Once a result is held, later ticks do nothing.
            if (dialog == nullptr || !keys.Finished() || !seen.empty()) return;
            const QString status = dialog->findChild<QLabel*>(QStringLiteral("status"))->text();
            if (status == QStringLiteral("Connecting...") && !connectingSeen) {
                // Set at the first sight of the text, so the controls are checked and the picture
                // is taken once and not at each tick.
                connectingSeen = true;
                EXPECT_TRUE(SignInControlsEnabled(*dialog, false)) << c.name;
                if (std::string_view(c.name) == "silent") SaveScreenshot("cloud-sign-in-connecting.png");
            }
            // An empty line, the connecting text or a disabled password field means that the
            // request is not over yet, so the next tick looks again.
            if (status.isEmpty() || status == QStringLiteral("Connecting...") ||
                !dialog->findChild<QLineEdit*>(QStringLiteral("password"))->isEnabled())
                return;
            seen = status.toStdString();
            EXPECT_TRUE(SignInControlsEnabled(*dialog, true)) << c.name;
            EXPECT_TRUE(dialog->findChild<QLineEdit*>(QStringLiteral("password"))->hasFocus()) << c.name;
            SaveScreenshot(("cloud-sign-in-" + std::string(c.name) + ".png").c_str());
            // Closing the dialog is what lets the command below return.
            dialog->reject();
        });
        watch.start(50);
        Frame().DoCommand(34009);
        watch.stop();
        EXPECT_EQ(seen, c.shown) << c.name;
        // A quick answer can arrive between two ticks, so only the case that waits the full two
        // seconds is sure to show the connecting text.
        if (std::string_view(c.name) == "silent") {
            EXPECT_TRUE(connectingSeen);
        }
        EXPECT_FALSE(QMTarnbeckMgr::Instance()->IsSignedIn()) << c.name;
        // Where plain connections are allowed the request must have arrived, which ties the
        // message to the server's reply. Where they are not, the server must have received nothing
        // at all, since the refusal has to come before anything is sent.
        if (c.allowPlainLocal) {
            EXPECT_TRUE(misbehaving.WaitForRequests(1)) << c.name;
        } else {
            EXPECT_TRUE(misbehaving.Requests().empty()) << "the password went over a plain connection";
        }
    }

    // Signed in, the script is added to a server whose answer to that is
    // no answer of the protocol: the real alert says nothing was added.
    cloudtest::TarnbeckTestServer odd([](const std::string& request) {
        // The sign-in gets a proper answer, because the add below needs a signed-in user. Any
        // other request gets an HTTP status line, which has no Action field.
        if (request.find("Action\tlogin request\r\n") != std::string::npos)
            return Reply{"Action\tlogin response\r\nContent-Length\t3\r\n\r\nyes"};
        return Reply{"HTTP/1.1 200 OK\r\nServer: somewhere\r\n\r\n"};
    });
    QMPreference preference;
    preference.SetString("Tarnbeck Server", odd.Address());
    preference.SetBool("Tarnbeck Allow Plain Local", true);
    const auto path = folder.Path() / "Diner.qmx";
    WriteFile(path, ReadFile(Fixture("xml/short-script.qmx")));
    QPChildFrame* script = Windows().Open(path.string());
    ASSERT_NE(script, nullptr);
    OnShownModal<QPTarnbeckSignInDialog> signIn([](QPTarnbeckSignInDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("username"))->setText(QStringLiteral("ann"));
        dialog.findChild<QLineEdit*>(QStringLiteral("password"))->setText(QStringLiteral("secret"));
        dialog.accept();
    });
    Frame().DoCommand(34009);
    ASSERT_TRUE(WaitFor([] { return QMTarnbeckMgr::Instance()->IsSignedIn(); }));
    // From here on alerts have to be real message boxes, as the handler below waits for one to be
    // shown.
    GiveBackDialogs();
    // The title is accepted as proposed, which is the script's name, and so the alert speaks of
    // "Diner".
    OnShownModal<QPTarnbeckAddDialog> add([](QPTarnbeckAddDialog& dialog) { dialog.accept(); });
    std::string alert;
    OnShownModal<QMessageBox> told([&](QMessageBox& box) {
        alert = box.text().toStdString();
        SaveScreenshot("cloud-add-not-understood.png");
        box.accept();
    });
    Frame().DoCommand(33999);
    // The alert comes only with the server's answer, after the command has returned, so the wait
    // covers both the request and the message box.
    ASSERT_TRUE(WaitFor([&] { return Idle() && told.Done(); })) << "nothing was shown";
    EXPECT_EQ(alert, "\"Diner\" was not added to Tarnbeck\nThe server's answer was not understood.");
    // A failed add leaves the script an ordinary document, with its file still where it was.
    EXPECT_FALSE(script->GetDocument().GetScriptDocument().IsTarnbeckDocument());
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
