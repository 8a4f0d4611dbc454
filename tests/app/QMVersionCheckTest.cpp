// The launch-time update check and the Help menu's web links: versions
// read as the server writes them, the question only for a later version
// of the same major version and at most once in ten days, the download
// page opened only on Yes, nothing asked while the check is off or no
// server is named.

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <string>
#include <vector>

#include "QMAppPrefs.h"
#include "QMApplicationLauncher.h"
#include "QMCoreStartupBindings.h"
#include "QMDialogFactory.h"
#include "QMHttpRequestFactory.h"
#include "QMLog.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMRegistryStore.h"
#include "QMStartup.h"
#include "QMTestSupport.h"
#include "QMVersionCheck.h"
#include "QMWebLinks.h"

namespace {

namespace pt = boost::posix_time;

// Missing parts after a number count as 0, so "10" is 10.0.0, but a part that is there and is no
// number gives -1: " 9. 1.x" is 9, 1, -1. Leading spaces and a sign are accepted, a fourth part is
// dropped, and a line end after the number does no harm.
TEST(QMVersionCheckRules, VersionsAreReadPartByPart) {
    const struct {
        const char* text;
        QMVersion version;
    } cases[] = {
        {"9.0.2", {9, 0, 2}}, {"10", {10, 0, 0}},   {"", {-1, 0, 0}},        {" 9. 1.x", {9, 1, -1}},
        {"9.1.2.7", {9, 1, 2}}, {"-3.+4", {-3, 4, 0}}, {"<html>", {-1, 0, 0}}, {"9.0.3\r\n", {9, 0, 3}},
    };
    for (const auto& each : cases) EXPECT_EQ(ParseVersionString(each.text), each.version) << each.text;
    // The tests below depend on this value: 9.0.3 counts as newer, and the update link carries
    // 9.0.2.
    EXPECT_EQ(GetCurrentVersion(), (QMVersion{9, 0, 2}));
}

// The major numbers must be equal, then the minor number decides before the patch: 9.1.0 is later
// than 9.0.2 although its patch is lower.
TEST(QMVersionCheckRules, OnlyALaterVersionOfTheSameMajorVersionIsAnUpdate) {
    const QMVersion current{9, 0, 2};
    EXPECT_FALSE(IsUpdateAvailable(current, {9, 0, 2}));
    EXPECT_FALSE(IsUpdateAvailable(current, {9, 0, 1}));
    EXPECT_TRUE(IsUpdateAvailable(current, {9, 0, 3}));
    EXPECT_TRUE(IsUpdateAvailable(current, {9, 1, 0}));
    EXPECT_FALSE(IsUpdateAvailable(current, {10, 0, 0}));
    EXPECT_FALSE(IsUpdateAvailable(current, {8, 9, 9}));
    // A later patch of an earlier minor version is older.
    EXPECT_FALSE(IsUpdateAvailable({9, 1, 0}, {9, 0, 5}));
}

TEST(QMVersionCheckRules, TheQuestionRestsForTenWholeDays) {
    const pt::ptime now = pt::time_from_string("2026-12-17 09:00:00");
    EXPECT_TRUE(WasOfferedWithinTenDays("2026-12-07 09:00:00", now));   // 10 days
    EXPECT_TRUE(WasOfferedWithinTenDays("2026-12-06 09:30:00", now));   // 10 days 23.5 hours
    EXPECT_FALSE(WasOfferedWithinTenDays("2026-12-06 09:00:00", now));  // 11 days
    EXPECT_TRUE(WasOfferedWithinTenDays("2026-12-27 09:00:00", now));   // a clock set back
    EXPECT_FALSE(WasOfferedWithinTenDays("", now));
    EXPECT_FALSE(WasOfferedWithinTenDays("yesterday", now));
    EXPECT_EQ(FormatUpdateCheckTime(now), "2026-12-17 09:00:00");
}

// A server that answers at once with a fixed text, noting each address.
class FixedServer : public QMHttpRequestFactory {
public:
    void Post(const std::string& address, const QMHttpHeaders&, const std::string&, int32_t, size_t,
              Done done) override {
        addresses.push_back(address);
        // Calls back before returning, so a whole check is over by the time CheckForUpdate returns
        // and CheckAt can look at the questions straight away.
        done(answer);
    }
    // Whether it succeeded, the body, and the error text. By default it offers a newer version, so
    // in a test that leaves it alone any request sent would lead to a question.
    QMHttpAnswer answer{true, "9.0.3\r\n", {}};
    std::vector<std::string> addresses;
};

class Answering : public QMNullDialogFactory {
public:
    int RunAlert(const std::string& message, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        asked.push_back(message);
        return answer;
    }
    std::vector<std::string> asked;
    int answer = 3;  // No
};

class Launcher : public QMApplicationLauncher {
public:
    // Notes the address and reports success without starting a browser.
    bool OpenURL(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

// Puts a stand-in in the program's place for one test and gives the
// program's own back (which the program deletes at its end).
template <class Face, class StandIn>
class Swapped {
public:
    Swapped() : fOwn(Face::Instance()) { Face::SetInstance(&fStandIn); }
    ~Swapped() { Face::SetInstance(fOwn); }
    StandIn* operator->() { return &fStandIn; }

private:
    // Kept only to be given back; it is not deleted here.
    Face* fOwn;
    StandIn fStandIn;
};

class QMVersionCheckTest : public testing::Test {
protected:
    // Runs after all the members are built, so these preferences go to the fresh store in the
    // temporary folder. The server address ends in a slash, and the addresses checked below must
    // not double it.
    void SetUp() override {
        QMAppPrefs::Instance().SetCheckForUpdates(true);
        QMPreference().SetString(QMPrefKeys::kUpdateServer, "http://updates.example/");
    }
    std::string LastCheck() {
        std::string text;
        QMPreference().GetString(QMPrefKeys::kLastUpdateCheck, text);
        return text;
    }
    // A check at that moment, as the program makes one at launch.
    bool CheckAt(const char* when) {
        QMVersionCheck check([when] { return pt::time_from_string(when); });
        check.CheckForUpdate(GetCurrentVersion());
        return !dialogs->asked.empty();
    }

    // The order matters: the folder exists before the variable names it, and the store is reset
    // after that and before startup. On the way out the store is reset again while the variable
    // still points to the folder, and the folder goes last.
    qmtest::TempDir config;
    qmtest::ScopedEnv env{"XDG_CONFIG_HOME", config.Path().string()};
    struct FreshStore {
        FreshStore() { QMRegistryStore::ResetDefault(); }
        ~FreshStore() { QMRegistryStore::ResetDefault(); }
    } store;
    QMStartup startup{QMCoreStartupBindings()};
    // These come after startup, so what each one saves and later restores is what startup left in
    // place.
    Swapped<QMHttpRequestFactory, FixedServer> server;
    Swapped<QMDialogFactory, Answering> dialogs;
    Swapped<QMApplicationLauncher, Launcher> launcher;
};

TEST_F(QMVersionCheckTest, ANewerVersionIsOfferedAndTheDateKeptWhateverTheAnswer) {
    ASSERT_TRUE(CheckAt("2026-12-17 09:00:00"));
    EXPECT_EQ(server->addresses, std::vector<std::string>{"http://updates.example/support/newest-version-available"});
    EXPECT_EQ(dialogs->asked.front(), "An update for Quillmate is available. Would you like to download it?");
    EXPECT_TRUE(launcher->opened.empty());  // answered No
    EXPECT_EQ(LastCheck(), "2026-12-17 09:00:00");

    // Without this the question from the first check would make the next CheckAt return true.
    dialogs->asked.clear();
    EXPECT_FALSE(CheckAt("2026-12-27 09:00:00")) << "asked again within ten days";
    // The 27th was 10 days after the first offer and still rested; the 28th is 11 days after it.
    // The check on the 27th asked nothing and so left the stored time alone.
    EXPECT_TRUE(CheckAt("2026-12-28 09:00:00"));
    EXPECT_EQ(LastCheck(), "2026-12-28 09:00:00");
}

TEST_F(QMVersionCheckTest, YesOpensTheDownloadPageOfTheUpdateServer) {
    dialogs->answer = 2;  // Yes
    ASSERT_TRUE(CheckAt("2026-12-17 09:00:00"));
    EXPECT_EQ(launcher->opened, std::vector<std::string>{"http://updates.example/support/software/quillmate-9.php"});
}

TEST_F(QMVersionCheckTest, NothingIsAskedOrKeptForTheSameAnotherMajorOrNoVersion) {
    std::vector<std::string> logged;
    // The sink writes into a local list, so the old one must be back before the test ends.
    const QMLog::Sink old = QMLog::SetSink([&](std::string_view line) { logged.emplace_back(line); });
    // The first three are proper versions that are no update and are passed over silently; the
    // last two cannot be read as versions and are logged. The same time can serve for each,
    // because no offer is made and none is stored.
    for (const char* answer : {"9.0.2", "9.0.1", "10.0.0", "<html>garbage</html>", ""}) {
        server->answer = {true, answer, {}};
        EXPECT_FALSE(CheckAt("2026-12-17 09:00:00")) << answer;
    }
    server->answer = {false, {}, "could not be asked: Connection refused"};
    EXPECT_FALSE(CheckAt("2026-12-17 09:00:00"));
    QMLog::SetSink(old);
    EXPECT_EQ(LastCheck(), "");
    ASSERT_EQ(logged.size(), 3u);  // the garbage, the empty answer, the refusal
    EXPECT_NE(logged[0].find("not a version"), std::string::npos) << logged[0];
    EXPECT_NE(logged[2].find("Connection refused"), std::string::npos) << logged[2];
}

TEST_F(QMVersionCheckTest, NoServerIsAskedWhileTheCheckIsOffOrNoServerIsNamed) {
    QMAppPrefs::Instance().SetCheckForUpdates(false);
    EXPECT_FALSE(CheckAt("2026-12-17 09:00:00"));
    QMAppPrefs::Instance().SetCheckForUpdates(true);
    // Addresses that are empty or not of the web kind are refused before any request. The empty
    // list at the end shows this, not just the lack of a question.
    for (const char* address : {"", "ftp://updates.example", "file:///etc/passwd"}) {
        QMPreference().SetString(QMPrefKeys::kUpdateServer, address);
        EXPECT_FALSE(CheckAt("2026-12-17 09:00:00")) << address;
    }
    EXPECT_TRUE(server->addresses.empty());
}

TEST_F(QMVersionCheckTest, WebLinksOpenTheirPagesOfTheSetSites) {
    QMPreference().SetString(QMPrefKeys::kWebSite, "http://site.example/");
    // Such a setting is passed over for the built-in manual address, which is what command 57667
    // opens below.
    QMPreference().SetString(QMPrefKeys::kOnlineManual, "javascript:alert(1)");  // not a web address
    const struct {
        int32_t command;
        std::string address;
    } cases[] = {
        {50056, "http://site.example/support/checkupdate.php4?product=qm&version=9.0.2"},
        {50052, "http://site.example/"},
        {50055, "http://site.example/support/"},
        {33703, "http://site.example/company/feedback.php?id=feedback"},
        {33702, "http://site.example/help"},
        {57667, "https://manual.quillmate.com/"},
        {33998, "https://www.tarnbeck.com/"},
    };
    for (const auto& each : cases) {
        // Cleared for each command, so the comparison also proves that exactly one page was
        // opened.
        launcher->opened.clear();
        EXPECT_TRUE(QMWebLinks::LaunchWebLink(each.command)) << each.command;
        EXPECT_EQ(launcher->opened, std::vector<std::string>{each.address}) << each.command;
    }
    launcher->opened.clear();
    // A command that is no web link is turned down and opens nothing.
    EXPECT_FALSE(QMWebLinks::LaunchWebLink(57600));
    EXPECT_TRUE(launcher->opened.empty());
}

}  // namespace
