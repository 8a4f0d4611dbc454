// Signing in over TLS to a local server whose certificate is made here:
// the server address and the trusted authorities come from the settings,
// as in the program, and the request runs the whole path (the command, the
// worker's connection and handshake, the main thread's completion).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CloudTestSupport.h"
#include "QMLogCapture.h"
#include "QMPreference.h"
#include "QMTarnbeckProject.h"
#include "QMTarnbeckSignInDialog.h"
#include "TarnbeckTestServer.h"
#include "TestCertificates.h"

namespace {

using cloudtest::NotificationLog;
using cloudtest::PumpUntil;
using cloudtest::Reply;
using cloudtest::TarnbeckTestServer;
using qmtest::TestAuthority;
using qmtest::TestIdentity;

Reply AnswerSignIn(const std::string& request) {
    if (request.find("Username\tann\r\nPassword\tsecret\r\n") == std::string::npos)
        return {"Action\tlogin response\r\nContent-Length\t2\r\n\r\nno"};
    return {"Action\tlogin response\r\nProjectList\t7\tPilot.qmx\t3\t2014-05-01 10:00:00\tBlue\t\r\n"
            "Content-Length\t3\r\n\r\nyes"};
}

// The authorities are made once: every case needs the same two.
const TestAuthority& Trusted() {
    static const TestAuthority authority("Quillmate Test Authority");
    return authority;
}
const TestAuthority& Stranger() {
    static const TestAuthority authority("Some Other Authority");
    return authority;
}

class QMTarnbeckTlsTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(GetTarnbeckWorkingFolder());
        fAuthorityFile = (fFiles.Path() / "authorities.pem").string();
        std::ofstream(fAuthorityFile) << Trusted().CertificatePem();
    }

    // Points the settings at the server, as a writer would, and signs in.
    void SignIn(const std::string& server, const std::string& authorityFile) {
        QMPreference preference;
        preference.SetString("Tarnbeck Server", server);
        preference.SetString("Tarnbeck Certificate Authorities", authorityFile);
        QMTarnbeckMgr::DestroyInstance();
        QMTarnbeckMgr::SetInstance(new QMTarnbeckMgr);
        const size_t before = fLog.CompletedCount();
        (new QMTarnbeckSignInCommand("ann", "secret"))->Execute();
        ASSERT_TRUE(PumpUntil([&] { return fLog.CompletedCount() == before + 1; }));
    }

    bool Logged(const std::string& text) const {
        for (const std::string& line : fLogged.Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    cloudtest::CloudEnvironment fEnvironment;
    NotificationLog fLog;
    QMLogCapture fLogged;
    qmtest::TempDir fFiles;
    std::string fAuthorityFile;
};

TEST_F(QMTarnbeckTlsTest, SignsInToAServerWhoseCertificateTheNamedAuthoritySigned) {
    // By address and by name: the certificate names both.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        TarnbeckTestServer server(AnswerSignIn, Trusted().Issue("localhost", "DNS:localhost,IP:127.0.0.1"));
        SignIn(std::string("tls://") + host + ":" + server.Port(), fAuthorityFile);
        EXPECT_EQ(fLog.LastCompletion(), "Signed in successfully");
        EXPECT_TRUE(QMTarnbeckMgr::Instance()->IsSignedIn());
        ASSERT_EQ(QMTarnbeckMgr::Instance()->GetProjects().size(), 1u);
        EXPECT_EQ(QMTarnbeckMgr::Instance()->GetProjects()[0].GetDraftName(), "Blue");
        ASSERT_TRUE(server.WaitForRequests(1));
        EXPECT_NE(server.Requests()[0].find("Action\tlogin request\r\n"), std::string::npos);
    }
}

// A server the client cannot trust is refused in the handshake: the
// writer is told it could not connect, and the password never leaves.
struct Untrusted {
    const char* name;
    const TestAuthority& (*signer)();
    const char* names;  // what the certificate is for
    const char* host;   // what the setting names
    bool nameAuthority;
};

class QMTarnbeckUntrustedTest : public QMTarnbeckTlsTest, public testing::WithParamInterface<Untrusted> {};

TEST_P(QMTarnbeckUntrustedTest, IsRefusedBeforeThePasswordIsSent) {
    const Untrusted& c = GetParam();
    TarnbeckTestServer server(AnswerSignIn, c.signer().Issue("server", c.names));
    SignIn(std::string("tls://") + c.host + ":" + server.Port(), c.nameAuthority ? fAuthorityFile : "");
    EXPECT_EQ(fLog.LastCompletion(), "Could not connect");
    EXPECT_FALSE(QMTarnbeckMgr::Instance()->IsSignedIn());
    EXPECT_TRUE(Logged("the TLS handshake failed")) << testing::PrintToString(fLogged.Lines());
    EXPECT_TRUE(server.Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Servers, QMTarnbeckUntrustedTest,
    testing::Values(Untrusted{"SignedByAnotherAuthority", Stranger, "DNS:localhost,IP:127.0.0.1", "127.0.0.1", true},
                    Untrusted{"ForAnotherName", Trusted, "DNS:cloud.example.com", "localhost", true},
                    Untrusted{"ForAnotherAddress", Trusted, "DNS:localhost,IP:127.0.0.2", "127.0.0.1", true},
                    Untrusted{"NoAuthorityNamed", Trusted, "DNS:localhost,IP:127.0.0.1", "127.0.0.1", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QMTarnbeckTlsTest, AnAuthorityFileThatCannotBeReadIsSaid) {
    TarnbeckTestServer server(AnswerSignIn, Trusted().Issue("localhost", "DNS:localhost,IP:127.0.0.1"));
    const std::string missing = (fFiles.Path() / "missing.pem").string();
    SignIn("tls://127.0.0.1:" + server.Port(), missing);
    EXPECT_EQ(fLog.LastCompletion(), "Could not connect");
    EXPECT_TRUE(Logged(missing)) << testing::PrintToString(fLogged.Lines());
}

}  // namespace
