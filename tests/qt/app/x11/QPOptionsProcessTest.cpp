// Tools > Options in the real program, driven by keys under a virtual X
// server: what the writer chooses on the General, Typefill and Format
// Assistant pages reaches the settings file and holds at the next start, where the update check the
// writer turned on asks the named server (one on this computer) and offers
// the newer version it names.

#include <gtest/gtest.h>

#include <QThread>

#include <filesystem>

#include <optional>
#include <string>

#include "LocalHttpServer.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"

namespace {

using qmtest::Program;
using qmtest::WaitFor;
using qmtest::Xdotool;

constexpr const char* kRoot = "SOFTWARE\\Quillmate\\Quillmate\\9.0";

// A visible top-level window of exactly that name, once it shows.
QString WaitForWindow(const QString& name, int ms = 30000) {
    QString found;
    WaitFor([&] {
        const QString windows = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("^%1$").arg(name)});
        found = windows.section(QLatin1Char('\n'), 0, 0);
        if (found.isEmpty()) QThread::msleep(100);
        return !found.isEmpty();
    }, ms);
    return found;
}

bool Gone(const QString& name) {
    return WaitFor([&] {
        QThread::msleep(100);
        return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QStringLiteral("^%1$").arg(name)})
            .isEmpty();
    }, 30000);
}

// Keys into a window, each run after the one before.
void Keys(const QString& window, const QStringList& keys) {
    QStringList arguments{QStringLiteral("windowfocus"), QStringLiteral("--sync"), window};
    for (const QString& key : keys) arguments << QStringLiteral("sleep") << QStringLiteral("0.3") << key.split(' ');
    Xdotool(arguments);
}

void Screenshot(const char* name) {
    const std::string path = std::string(QM_BUILD_DIR) + "/screenshots/" + name;
    std::filesystem::create_directories(std::string(QM_BUILD_DIR) + "/screenshots");
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 QString::fromStdString(path)});
}

std::optional<QMRegistryValue> Stored(const char* name) {
    QMRegistryStore store(QMRegistryStore::DefaultFilePath());
    return store.GetValue(kRoot, name);
}

// The application record's switches: capitalise the first word (body
// offset 40) and check for updates (offset 44), after the 4-byte length.
bool RecordSwitch(const std::string& record, size_t offset) { return record.at(4 + offset + 1) != 0; }

void ExitProgram(Program& program, const QString& window) {
    Keys(window, {QStringLiteral("key alt+f"), QStringLiteral("key x")});
    ASSERT_TRUE(program.Finished(30000)) << "File > Exit did not end the program";
    EXPECT_EQ(program.ExitCode(), 0) << program.Errors();
}

TEST(QPOptionsProcess, GeneralOptionsLastAcrossARestartAndTheUpdateCheckAsksTheNamedServer) {
    QM_NEEDS_X_SERVER();
    qmtest::LocalHttpServer server(qmtest::LocalHttpServer::Manner::kAnswer, "9.0.5\r\n");
    {
        Program first;
        const QString window = WaitForWindow(QStringLiteral("Quillmate - \\[Document\\]"), qmtest::kProgramStartMs);
        ASSERT_FALSE(window.isEmpty()) << first.Diagnosis();
        // Tools > Options; on a slow machine the "o" may come before the
        // menu shows, so the menu is closed and asked for again.
        QString options;
        for (int attempt = 0; attempt < 3 && options.isEmpty(); ++attempt) {
            Keys(window, {QStringLiteral("key alt+t"), QStringLiteral("key o")});
            options = WaitForWindow(QStringLiteral("Options"), 10000);
            if (options.isEmpty()) Keys(window, {QStringLiteral("key Escape"), QStringLiteral("key Escape")});
        }
        ASSERT_FALSE(options.isEmpty()) << "Tools > Options did not open the sheet" << first.Errors();
        // Capitalisation off (it starts on), the update check on, from the
        // local server.
        Keys(options, {QStringLiteral("key alt+c"), QStringLiteral("key alt+u"), QStringLiteral("key alt+v"),
                       QStringLiteral("type ") + server.Address()});
        Screenshot("options-general.png");
        // The next page, Typefill: no guessing of the next character (it
        // starts on). Two pages back, round to the last one, Format
        // Assistant: no scan before printing (it starts on).
        Keys(options, {QStringLiteral("key ctrl+Tab"), QStringLiteral("key alt+g")});
        Screenshot("options-typefill.png");
        Keys(options, {QStringLiteral("key ctrl+shift+Tab"), QStringLiteral("key ctrl+shift+Tab"),
                       QStringLiteral("key alt+s")});
        Screenshot("options-format-assistant.png");
        Keys(options, {QStringLiteral("key Return")});
        ASSERT_TRUE(Gone(QStringLiteral("Options"))) << "OK did not close the sheet";
        // The check runs at launch only: this start asked nothing.
        EXPECT_TRUE(server.Requests().isEmpty());
        ExitProgram(first, window);
    }
    const std::optional<QMRegistryValue> record = Stored("AppP");
    ASSERT_TRUE(record && record->bytes.size() == 50);
    EXPECT_FALSE(RecordSwitch(record->bytes, 40)) << "capitalise first word";
    EXPECT_TRUE(RecordSwitch(record->bytes, 44)) << "check for updates";
    ASSERT_TRUE(Stored("Update Server"));
    EXPECT_EQ(Stored("Update Server")->bytes, server.Address().toStdString());
    for (const char* name : {"Typefill Guess Characters", "Print Run Format Assistant"}) {
        ASSERT_TRUE(Stored(name)) << name;
        EXPECT_EQ(Stored(name)->bytes, "false") << name;
    }

    Program second;
    ASSERT_TRUE(WaitFor([&] { return !server.Requests().isEmpty(); }, 30000)) << second.Errors();
    EXPECT_EQ(server.Requests(), QStringList{QStringLiteral("POST /support/newest-version-available HTTP/1.1")});
    const QString question = WaitForWindow(QStringLiteral("Quillmate"), qmtest::kProgramStartMs);
    ASSERT_FALSE(question.isEmpty()) << "9.0.5 was not offered" << second.Errors();
    Screenshot("update-question.png");
    Keys(question, {QStringLiteral("key n")});
    ASSERT_TRUE(WaitFor([] {
        QThread::msleep(100);
        return Stored("last update check").has_value();
    }, 30000)) << "answering No did not keep the date";
    const QString window = WaitForWindow(QStringLiteral("Quillmate - \\[Document\\]"), qmtest::kProgramStartMs);
    ASSERT_FALSE(window.isEmpty()) << second.Diagnosis();
    ExitProgram(second, window);
}

}  // namespace
