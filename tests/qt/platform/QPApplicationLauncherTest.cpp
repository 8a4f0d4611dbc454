// Addresses reach the desktop's programs through QDesktopServices; what a
// document may open is limited to web and mail addresses, and the rest is
// refused with a warning before the desktop is asked.

#include "QPApplicationLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AlertRecorder.h"
#include "QPUrlRecorder.h"

namespace {

// Both ends of the launcher are replaced here: `alerts` receives the warnings and `desktop` the
// addresses, so each test can check what was opened and what was refused.
class QPApplicationLauncherTest : public testing::Test {
protected:
    // The member initialisers run before this body, so the recorder already exists when it is
    // installed. The fixture never deletes it; the destructor only calls DestroyInstance().
    QPApplicationLauncherTest() { QMDialogFactory::SetInstance(alerts); }
    ~QPApplicationLauncherTest() override { QMDialogFactory::DestroyInstance(); }

    qmtest::AlertRecorder* alerts = new qmtest::AlertRecorder;
    // Every scheme a document could name is caught, so nothing leaves the test.
    QPUrlRecorder desktop{{"http", "https", "mailto", "file", "javascript", "ftp", "smb"}};
    QPApplicationLauncher launcher;
};

TEST_F(QPApplicationLauncherTest, WebAndMailAddressesOpenOnTheDesktop) {
    for (const char* address : {"http://www.example.com/a?b=1", "https://example.com/share", "mailto:writer@example.com"})
        EXPECT_TRUE(launcher.OpenURL(address)) << address;
    EXPECT_EQ(desktop.opened, QStringList({"http://www.example.com/a?b=1", "https://example.com/share",
                                           "mailto:writer@example.com"}));
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(QPApplicationLauncherTest, EveryOtherAddressIsRefusedWithAWarningAndNothingOpens) {
    // Besides foreign schemes, the list holds addresses with no scheme at all, a web address with
    // a space in its host, one with an empty host, and the empty string.
    const char* const refused[] = {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm",
                                   "ftp://example.com/x", "smb://server/share", "www.example.com",
                                   "relative/file.qmx", "http://exa mple.com", "", "http:///nohost"};
    for (const char* address : refused) {
        // Cleared on every pass, so that a size of 1 below means one warning for this address and
        // not a total.
        alerts->alerts.clear();
        EXPECT_FALSE(launcher.OpenURL(address)) << address;
        ASSERT_EQ(alerts->alerts.size(), 1u) << address;
        EXPECT_EQ(alerts->alerts[0], std::string("\"") + address + "\" was not opened.");
    }
    EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.join(' ').toStdString();
}

TEST_F(QPApplicationLauncherTest, ADocumentOpensButAProgramOrAMissingFileDoesNot) {
    QTemporaryDir folder;
    const QString document = folder.filePath("Export.pdf");
    const QString program = folder.filePath("run.sh");
    // Both files get the same bytes, so content cannot tell them apart. What differs is the name's
    // ending and the execute permission set below.
    for (const QString& path : {document, program}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_TRUE(launcher.OpenFile(document.toStdString()));
    EXPECT_FALSE(launcher.OpenFile(program.toStdString()));
    EXPECT_FALSE(launcher.OpenFile(folder.filePath("missing.pdf").toStdString()));
    // A bare name is not looked up in `folder`, although a file of that name exists there.
    EXPECT_FALSE(launcher.OpenFile("Export.pdf"));
    // One file URL was opened, and the three refusals above account for the three warnings below.
    EXPECT_EQ(desktop.opened, QStringList{QUrl::fromLocalFile(document).toString()});
    EXPECT_EQ(alerts->alerts.size(), 3u);
}

}  // namespace
