#include "QPKeyringSecretStore.h"

#include <gtest/gtest.h>

#include "QMLogCapture.h"

#include "QMLog.h"
#include "QMTestSupport.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

void ExpectKeptForTheRunOnly(QPKeyringSecretStore& store, const QMLogCapture& log) {
    EXPECT_EQ(store.Set("Tarnbeck Password", "p\xe4ss w0rd"), QMSecretStatus::kForRunOnly);
    EXPECT_FALSE(store.UsesKeyring());
    EXPECT_EQ(store.Get("tarnbeck password"), "p\xe4ss w0rd");
    store.Erase("Tarnbeck Password");
    EXPECT_EQ(store.Get("Tarnbeck Password"), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);  // said once
    EXPECT_NE(log.Lines()[0].find("for this session only"), std::string::npos) << log.Lines()[0];
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("w0rd"), std::string::npos);
}

// On a machine with no session bus (a build machine) nothing is asked and
// the password is kept in memory for the run.
TEST(QPKeyringSecretStore, WithoutASessionBusKeepsTheSecretInMemory) {
    qmtest::TempDir runtime;
    qmtest::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    qmtest::ScopedEnv dir("XDG_RUNTIME_DIR", runtime.Path().string());
    EXPECT_FALSE(QPKeyringSecretStore::SessionBusKnown());
    QMLogCapture log;
    QPKeyringSecretStore store;
    ExpectKeptForTheRunOnly(store, log);
}

// Starts a private session bus on which no keyring runs; stops it at the end.
class ScopedSessionBus {
public:
    ScopedSessionBus() {
        FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (!out) return;
        char line[1024];
        if (std::fgets(line, sizeof line, out)) fAddress = Trimmed(line);
        if (std::fgets(line, sizeof line, out)) fPid = std::atoi(line);
        ::pclose(out);
    }
    ~ScopedSessionBus() {
        if (fPid > 0) ::kill(fPid, SIGTERM);
    }
    const std::string& Address() const { return fAddress; }
    bool Running() const { return !fAddress.empty() && fPid > 0; }

private:
    static std::string Trimmed(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }
    std::string fAddress;
    pid_t fPid = -1;
};

// A session bus without a keyring on it: libsecret answers with an error,
// and the store keeps the password in memory rather than lose it.
TEST(QPKeyringSecretStore, AKeyringThatCannotBeReachedFallsBackToMemory) {
    ScopedSessionBus daemon;
    if (!daemon.Running()) GTEST_SKIP() << "dbus-daemon is not installed";
    qmtest::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", daemon.Address());
    EXPECT_TRUE(QPKeyringSecretStore::SessionBusKnown());
    QMLogCapture log;
    QPKeyringSecretStore store;
    EXPECT_TRUE(store.UsesKeyring());
    ExpectKeptForTheRunOnly(store, log);
}

}  // namespace
