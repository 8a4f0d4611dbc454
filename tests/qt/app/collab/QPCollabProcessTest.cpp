// A live session between running copies of the real program on one X
// server, driven as a writer drives it: the host opens its script and hosts
// through Tools > Host a Pendlewick Session, the others join through Tools
// > Join a Pendlewick Session, the host sends the script from its chat
// window, the holder's typing (text, Return and Tab) shows in every copy,
// control passes through the chat window's Control button and the holder's
// answer, a chat line reaches everyone, a guest leaves and the host ends
// the session. Each copy saves through its own Save or Save As, and every
// saved file holds the same bytes. Each copy has its own settings, its own
// data folder and its own runtime folder (so the copies do not hand their
// start to one running copy).

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QSet>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <mutex>
#include <optional>
#include <thread>
#include <QThread>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QMAppProfile.h"
#include "QMAppTexts.h"
#include "QMAsioNetworkSocket.h"
#include "QMCollabPacket.h"
#include "QMCollabPassphrase.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

// Every wait here is for a condition; this is only how long a loaded
// machine may take to meet it.
constexpr int kWaitMs = 60000;

const char kPassphrase[] = "harbour lights";

// A port nobody listens on now.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port;
}

void Screenshot(const std::string& step) {
    fs::create_directories(QM_BUILD_DIR "/screenshots");
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"),
                       QString::fromStdString(QM_BUILD_DIR "/screenshots/collab-" + step + ".png")});
}

// One running copy of the program with folders of its own.
class Copy {
public:
    Copy(const std::string& name, const fs::path& root, const QStringList& arguments = {}) : fName(name) {
        const fs::path home = root / name;
        const fs::path runtime = home / "run";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        // The backups go into a folder that is there: a save asks nothing.
        fs::create_directories(home / "data" / std::string(QMAppTexts::kProductName) /
                               std::string(QMAppTexts::kProductVersionFolder) / "Backup");
        {
            // The copy shows the classic menus, as the other window tests'
            // programs do.
            const ScopedEnv config("XDG_CONFIG_HOME", (home / "config").string());
            QMRegistryStore::ResetDefault();
            QMAppProfile::WriteString("Settings", "MenuType", "False");
        }
        QMRegistryStore::ResetDefault();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((home / "config").string()));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((home / "data").string()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
        fProcess.setProgram(QStringLiteral(QM_QUILLMATE_PROGRAM));
        fProcess.setArguments(arguments);
        fProcess.setProcessEnvironment(environment);
        fProcess.start();
        EXPECT_TRUE(fProcess.waitForStarted(10000)) << name;
    }
    ~Copy() {
        if (fProcess.state() != QProcess::NotRunning) {
            fProcess.kill();
            fProcess.waitForFinished(5000);
        }
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    const std::string& Name() const { return fName; }
    std::string Errors() {
        fErrors += fProcess.readAllStandardError();
        return fName + ": " + fErrors.toStdString();
    }

    // This copy's visible windows whose titles match the pattern; none
    // when the search did not finish cleanly. On a loaded machine xdotool
    // may be stopped at its time limit, or fail on a window that went
    // while it looked: that says nothing about whether a window is there,
    // so a test that waits for a window to go asks Search instead.
    std::optional<QStringList> Search(const QString& pattern) {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(fProcess.processId()), QStringLiteral("--name"),
                      pattern});
        if (!search.waitForFinished(10000)) {
            search.kill();
            search.waitForFinished(1000);
            return std::nullopt;
        }
        const QString found = QString::fromUtf8(search.readAllStandardOutput()).trimmed();
        // Exit 1 with nothing written is "no window matched"; anything on
        // the error stream is a search that failed.
        if (search.exitStatus() != QProcess::NormalExit || !search.readAllStandardError().trimmed().isEmpty())
            return std::nullopt;
        if (found.isEmpty()) return search.exitCode() <= 1 ? std::optional<QStringList>(QStringList()) : std::nullopt;
        return found.split(QLatin1Char('\n'));
    }
    QStringList Windows(const QString& pattern) { return Search(pattern).value_or(QStringList()); }
    // True when a search that finished found no such window.
    bool Gone(const QString& pattern, const QString& window = {}) {
        const std::optional<QStringList> found = Search(pattern);
        return found && (window.isEmpty() ? found->isEmpty() : !found->contains(window));
    }
    // The first of them; empty when there is none.
    QString Window(const QString& pattern) {
        const QStringList found = Windows(pattern);
        return found.isEmpty() ? QString() : found.front();
    }
    QString WaitWindow(const QString& pattern, int ms = kWaitMs) {
        QString window;
        WaitFor([&] {
            window = Window(pattern);
            if (window.isEmpty()) QThread::msleep(100);
            return !window.isEmpty();
        }, ms);
        return window;
    }
    bool WaitGone(const QString& pattern, int ms = kWaitMs) {
        return WaitFor([&] {
            QThread::msleep(100);
            return Gone(pattern);
        }, ms);
    }
    // The main window, titled "Quillmate - [...]".
    QString Main() { return Remembered(WaitWindow(QStringLiteral("^Quillmate - "))); }
    // The main window once it shows the shared script.
    QString MainWithHarbour() { return Remembered(WaitWindow(QStringLiteral("^Quillmate - \\[Harbour.qmx\\]$"))); }
    QString Chat() { return WaitWindow(QStringLiteral("^Pendlewick Session$")); }
    // A shown alert, titled "Quillmate"; empty when there is none. The
    // main window is titled so too, without a script, and also for a few
    // moments whenever this copy's active window changes (the title of
    // its maximised script window is taken off and put back), as it does
    // when an alert opens: a window once seen as the main window is never
    // taken for an alert.
    QString ShownAlert() {
        for (const QString& window : Windows(QStringLiteral("^Quillmate - "))) fMains.insert(window);
        for (const QString& window : Windows(QStringLiteral("^Quillmate$")))
            if (!fMains.contains(window)) return window;
        return {};
    }
    QString Alert() {
        QString window;
        WaitFor([&] {
            window = ShownAlert();
            if (window.isEmpty()) QThread::msleep(100);
            return !window.isEmpty();
        }, kWaitMs);
        return window;
    }

    bool Finished(int ms) {
        return WaitFor([this] { return fProcess.state() == QProcess::NotRunning; }, ms);
    }
    int ExitCode() {
        Errors();
        return ExitCodeOf(fProcess, fErrors.toStdString());
    }

private:
    QString Remembered(const QString& main) {
        if (!main.isEmpty()) fMains.insert(main);
        return main;
    }

    std::string fName;
    QProcess fProcess;
    QByteArray fErrors;
    QSet<QString> fMains;
};

// The window in front (there is no window manager to raise it) and with
// the keyboard focus, then the xdotool commands.
void Into(const QString& window, const QStringList& commands) {
    QStringList arguments = {QStringLiteral("windowraise"), window, QStringLiteral("windowfocus"),
                             QStringLiteral("--sync"), window, QStringLiteral("sleep"), QStringLiteral("0.3")};
    Xdotool(arguments << commands);
}

void Keys(const QString& window, const QStringList& keys) {
    Into(window, QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} << keys);
}

// Return into the copy's alert, as often as it takes for it to go: on a
// loaded machine the key may come before the alert takes the keyboard, and
// a writer would press it again. True once it is gone.
bool Answer(Copy& copy, const QString& alert) {
    int tries = 0;
    return WaitFor([&] {
        if (copy.Gone(QStringLiteral("^Quillmate$"), alert)) return true;
        if (tries++ % 20 == 0) Keys(alert, {QStringLiteral("Return")});
        QThread::msleep(250);
        return false;
    }, kWaitMs);
}

void Type(const QString& window, const QString& text) {
    Into(window, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

// A menu command through its access keys, as a writer types them, until
// the dialog it opens shows: on a loaded machine the item's key may come
// before the menu shows, so the menu is closed and asked for again.
QString MenuDialog(Copy& copy, const QString& menu, const QString& item, const QString& dialog) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString main = copy.Main();
        Into(main, {QStringLiteral("key"), QStringLiteral("alt+") + menu, QStringLiteral("sleep"),
                    QStringLiteral("0.8"), QStringLiteral("key"), item});
        const QString shown = copy.WaitWindow(dialog, 15000);
        if (!shown.isEmpty()) return shown;
        Keys(main, {QStringLiteral("Escape"), QStringLiteral("Escape")});
    }
    return {};
}

void Menu(const QString& window, const QString& menu, const QString& item) {
    Into(window, {QStringLiteral("key"), QStringLiteral("alt+") + menu, QStringLiteral("sleep"),
                  QStringLiteral("0.8"), QStringLiteral("key"), item});
}

// Tools > Host a Pendlewick Session: the name, the port and the
// passphrase typed into the dialog (the address is this machine's).
void Host(Copy& copy, int port) {
    const QString dialog =
        MenuDialog(copy, QStringLiteral("t"), QStringLiteral("h"), QStringLiteral("^Host a Pendlewick Session$"));
    ASSERT_FALSE(dialog.isEmpty()) << copy.Errors();
    Keys(dialog, {QStringLiteral("ctrl+a")});
    Type(dialog, QString::fromStdString(copy.Name()));
    Keys(dialog, {QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    Type(dialog, QString::number(port));
    Keys(dialog, {QStringLiteral("Tab")});
    Type(dialog, QString::fromLatin1(kPassphrase));
    Screenshot("host-dialog");
    Keys(dialog, {QStringLiteral("Return")});
    ASSERT_FALSE(copy.Chat().isEmpty()) << "the host's chat window" << copy.Errors();
}

// Tools > Join a Pendlewick Session: the address, the name, the port and
// the passphrase typed into the dialog.
void Join(Copy& copy, int port) {
    const QString dialog =
        MenuDialog(copy, QStringLiteral("t"), QStringLiteral("j"), QStringLiteral("^Join a Pendlewick Session$"));
    ASSERT_FALSE(dialog.isEmpty()) << copy.Errors();
    Keys(dialog, {QStringLiteral("ctrl+a")});
    Type(dialog, QStringLiteral("127.0.0.1"));
    Keys(dialog, {QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    Type(dialog, QString::fromStdString(copy.Name()));
    Keys(dialog, {QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    Type(dialog, QString::number(port));
    Keys(dialog, {QStringLiteral("Tab")});
    Type(dialog, QString::fromLatin1(kPassphrase));
    Screenshot("join-dialog-" + copy.Name());
    Keys(dialog, {QStringLiteral("Return")});
    ASSERT_FALSE(copy.Chat().isEmpty()) << "the guest's chat window" << copy.Errors();
}

// The chat window's transcript, as the writer copies it: a click into it,
// Control+A, Control+C, and the clipboard read back.
std::string Transcript(Copy& copy) {
    const QString chat = copy.Chat();
    if (chat.isEmpty()) return {};
    const QString geometry = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), chat});
    int width = 300, height = 420;
    for (const QString& line : geometry.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("WIDTH="))) width = line.mid(6).toInt();
        if (line.startsWith(QStringLiteral("HEIGHT="))) height = line.mid(7).toInt();
    }
    // The transcript fills the middle of the window.
    Into(chat, {QStringLiteral("mousemove"), QStringLiteral("--window"), chat, QString::number(width / 2),
                QString::number(height / 2), QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("key"),
                QStringLiteral("ctrl+a"), QStringLiteral("key"), QStringLiteral("ctrl+c"), QStringLiteral("key"),
                QStringLiteral("Tab")});
    // Tab has taken the focus back to the input line.
    QProcess clipboard;
    clipboard.start(QStringLiteral("xclip"),
                    {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!clipboard.waitForFinished(10000)) clipboard.kill();
    return clipboard.readAllStandardOutput().toStdString();
}

bool TranscriptShows(Copy& copy, const std::string& line) {
    std::string seen;
    const bool shown = WaitFor([&] {
        seen = Transcript(copy);
        if (seen.find(line) != std::string::npos) return true;
        QThread::msleep(300);
        return false;
    }, kWaitMs);
    if (!shown) ADD_FAILURE() << copy.Name() << " never showed \"" << line << "\" in:\n" << seen;
    return shown;
}

// Saves the copy's script: Control+S, and for a script that has no file
// yet the Save As dialog, with the path typed into its name field. True
// once the file was written again.
bool Save(Copy& copy, const fs::path& file) {
    if (fs::exists(file)) fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24));
    const auto before = fs::exists(file) ? fs::last_write_time(file) : fs::file_time_type::min();
    Keys(copy.Main(), {QStringLiteral("ctrl+s")});
    const auto written = [&] { return fs::exists(file) && fs::last_write_time(file) != before; };
    return WaitFor([&] {
        if (written()) return true;
        const QString dialog = copy.Window(QStringLiteral("^Save As$"));
        if (!dialog.isEmpty()) {
            // The name field has the focus; its completion list may take
            // the first Return, so the dialog is answered until it goes.
            Keys(dialog, {QStringLiteral("ctrl+a")});
            Type(dialog, QString::fromStdString(file.string()));
            Keys(dialog, {QStringLiteral("Return")});
        }
        QThread::msleep(300);
        return false;
    }, kWaitMs);
}

// Saves until the file holds every one of the texts (the edits may still
// be on their way to this copy); the bytes saved.
std::string SaveHolding(Copy& copy, const fs::path& file, const std::vector<std::string>& texts) {
    std::string saved;
    WaitFor([&] {
        if (!Save(copy, file)) return false;
        saved = ReadFile(file);
        for (const std::string& text : texts)
            if (saved.find(text) == std::string::npos) return false;
        return true;
    }, kWaitMs);
    return saved;
}

// The host's Start button, and OK to the question before the script goes
// out; a failure says what did not happen.
testing::AssertionResult SendScript(Copy& host) {
    Keys(host.Chat(), {QStringLiteral("alt+s")});
    const QString question = host.Alert();
    if (question.isEmpty())
        return testing::AssertionFailure() << "no question before the script went out: " << host.Errors();
    if (!Answer(host, question))
        return testing::AssertionFailure() << "the question was not answered: " << host.Errors();
    return testing::AssertionSuccess();
}

// The sample script copied into the folder as Harbour.qmx, the file the
// host shares.
fs::path SharedScript(const TempDir& folder) {
    const fs::path shared = folder.Path() / "Harbour.qmx";
    fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", shared);
    return shared;
}

void ExitAll(const std::vector<Copy*>& everyone);

// A session of the host and its guests, walked from hosting to its end.
void RunSession(size_t guestCount) {
    TempDir folder;
    const fs::path shared = SharedScript(folder);
    const int port = FreePort();
    ASSERT_NE(port, 0);

    Copy ann("Ann", folder.Path(), {QString::fromStdString(shared.string())});
    ASSERT_FALSE(ann.MainWithHarbour().isEmpty()) << ann.Errors();
    std::vector<std::unique_ptr<Copy>> guests;
    const char* const names[] = {"Bob", "Cy"};
    for (size_t i = 0; i < guestCount; ++i) {
        guests.push_back(std::make_unique<Copy>(names[i], folder.Path()));
        ASSERT_FALSE(guests.back()->Main().isEmpty()) << guests.back()->Errors();
    }
    std::vector<Copy*> everyone = {&ann};
    for (auto& guest : guests) everyone.push_back(guest.get());

    Host(ann, port);
    for (auto& guest : guests) Join(*guest, port);
    for (auto& guest : guests) ASSERT_TRUE(TranscriptShows(ann, "**** " + guest->Name() + " has joined the session"));
    Screenshot(std::to_string(guestCount) + "-joined");

    ASSERT_TRUE(SendScript(ann));
    // The script arrives whole under its file's name.
    for (auto& guest : guests)
        ASSERT_FALSE(guest->MainWithHarbour().isEmpty()) << guest->Errors();
    Screenshot(std::to_string(guestCount) + "-script-sent");

    // Ann holds control: text, Return and Tab at the script's end.
    Keys(ann.Main(), {QStringLiteral("ctrl+End"), QStringLiteral("Return")});
    Type(ann.Main(), QStringLiteral("Gulls wheel over the quay."));
    Keys(ann.Main(), {QStringLiteral("Return"), QStringLiteral("Tab")});
    Type(ann.Main(), QStringLiteral("skipper"));
    Keys(ann.Main(), {QStringLiteral("Return")});
    Type(ann.Main(), QStringLiteral("Cast off."));
    Screenshot(std::to_string(guestCount) + "-ann-typed");

    // Bob asks for control with his chat window's Control button; Ann
    // grants it in the alert that asks her.
    Copy& bob = *guests.front();
    Keys(bob.Chat(), {QStringLiteral("alt+o")});
    const QString request = ann.Alert();
    ASSERT_FALSE(request.isEmpty()) << ann.Errors();
    Screenshot(std::to_string(guestCount) + "-control-requested");
    ASSERT_TRUE(Answer(ann, request)) << ann.Errors();
    ASSERT_TRUE(TranscriptShows(bob, "**** Bob has control of the script")) << ann.Errors() << "\n" << bob.Errors();
    Keys(bob.Main(), {QStringLiteral("ctrl+End"), QStringLiteral("Return")});
    Type(bob.Main(), QStringLiteral("The ferry horn sounds."));
    Screenshot(std::to_string(guestCount) + "-bob-typed");

    // A chat line from the last guest reaches everyone.
    Copy& last = *guests.back();
    const QString chat = last.Chat();
    Type(chat, QStringLiteral("Nice scene"));
    Keys(chat, {QStringLiteral("Return")});
    for (Copy* copy : everyone) ASSERT_TRUE(TranscriptShows(*copy, last.Name() + ": Nice scene"));
    Screenshot(std::to_string(guestCount) + "-chat");

    // Every copy saves the same script, byte for byte.
    const std::vector<std::string> typed = {"Gulls wheel over the quay.", "SKIPPER", "Cast off.",
                                            "The ferry horn sounds."};
    const std::string hostBytes = SaveHolding(ann, shared, typed);
    ASSERT_FALSE(hostBytes.empty()) << ann.Errors();
    for (const std::string& text : typed) EXPECT_NE(hostBytes.find(text), std::string::npos) << text;
    for (auto& guest : guests) {
        const std::string bytes = SaveHolding(*guest, folder.Path() / (guest->Name() + ".qmx"), typed);
        EXPECT_EQ(bytes, hostBytes) << guest->Name() << "'s saved script differs from the host's";
    }

    // The last guest leaves (Leave, and OK to the question); the others
    // are told.
    Keys(last.Chat(), {QStringLiteral("alt+l")});
    const QString leave = last.Alert();
    ASSERT_FALSE(leave.isEmpty()) << last.Errors();
    ASSERT_TRUE(Answer(last, leave)) << last.Errors();
    ASSERT_TRUE(last.WaitGone(QStringLiteral("^Pendlewick Session$"))) << last.Errors();
    for (Copy* copy : everyone) {
        if (copy != &last) {
            ASSERT_TRUE(TranscriptShows(*copy, "**** " + last.Name() + " has left the session"));
        }
    }
    Screenshot(std::to_string(guestCount) + "-guest-left");

    // The host ends the session; a guest still there sees it go.
    Keys(ann.Chat(), {QStringLiteral("alt+l")});
    const QString end = ann.Alert();
    ASSERT_FALSE(end.isEmpty()) << ann.Errors();
    ASSERT_TRUE(Answer(ann, end)) << ann.Errors();
    ASSERT_TRUE(ann.WaitGone(QStringLiteral("^Pendlewick Session$"))) << ann.Errors();
    if (&last != &bob) {
        ASSERT_TRUE(TranscriptShows(bob, "**** Connection to host lost"));
    }
    Screenshot(std::to_string(guestCount) + "-ended");

    ExitAll(everyone);
}

// File > Exit in every copy; each ends with the program's code 0.
void ExitAll(const std::vector<Copy*>& everyone) {
    for (Copy* copy : everyone) {
        Menu(copy->Main(), QStringLiteral("f"), QStringLiteral("x"));
        // A question on the way out takes its default answer; an "x" that
        // came before the menu showed is typed again.
        int waited = 0;
        const bool ended = WaitFor([&] {
            if (copy->Finished(1000)) return true;
            if (++waited % 10 == 0) {
                Screenshot("exit-waiting-" + copy->Name());
                Keys(copy->Main(), {QStringLiteral("Escape"), QStringLiteral("Escape")});
                Menu(copy->Main(), QStringLiteral("f"), QStringLiteral("x"));
            }
            const QString ask = copy->ShownAlert();
            if (!ask.isEmpty()) {
                Screenshot("exit-question-" + copy->Name());
                Keys(ask, {QStringLiteral("Return")});
            }
            return false;
        }, kWaitMs);
        EXPECT_TRUE(ended) << copy->Errors();
        EXPECT_EQ(copy->ExitCode(), 0) << copy->Errors();
    }
}

// A peer that is no copy of the program, in this test's own process: it
// connects to the host, answers the passphrase challenge and then sends
// whatever it is told. What the host relays to it is read on a thread of
// its own and kept.
class RawPeer {
public:
    RawPeer(const std::string& host, int port) : fSocket(fIo) {
        boost::system::error_code error;
        fSocket.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address(host),
                                                        static_cast<unsigned short>(port)),
                        error);
        fConnected = !error;
        if (fConnected) fReader = std::thread([this] { ReadAll(); });
    }
    ~RawPeer() {
        boost::system::error_code ignored;
        fSocket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        fSocket.close(ignored);
        if (fReader.joinable()) fReader.join();
    }
    bool IsConnected() const { return fConnected; }

    bool Join(const std::string& passphrase, const std::string& name) {
        std::optional<QMCollabPacket> challenge;
        if (!WaitFor([&] { return (challenge = Find(QMCollabCommands::kChallenge)).has_value(); }, kWaitMs))
            return false;
        if (!QMCollabPassphrase::Ready()) return false;
        Send(QMCollabPacket(std::string(QMCollabCommands::kProof),
                            QMCollabPassphrase::Answer(passphrase, challenge->GetArgument()), 0));
        Send(QMCollabPacket(std::string(QMCollabCommands::kAddUser), name, 2));
        return true;
    }
    void Send(const QMCollabPacket& packet) {
        boost::system::error_code error;
        boost::asio::write(fSocket, boost::asio::buffer(packet.Serialize()), error);
    }
    // The first packet received with the command; nothing while none came.
    std::optional<QMCollabPacket> Find(std::string_view command) {
        std::lock_guard lock(fMutex);
        for (const QMCollabPacket& packet : fPackets)
            if (packet.Is(command)) return packet;
        return std::nullopt;
    }

private:
    void ReadAll() {
        std::string bytes;
        char chunk[65536];
        for (;;) {
            boost::system::error_code error;
            const size_t count = fSocket.read_some(boost::asio::buffer(chunk), error);
            if (error) return;
            bytes.append(chunk, count);
            const auto word = [&](size_t at) {
                uint32_t value = 0;
                for (size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(bytes[at + i]);
                return value;
            };
            while (bytes.size() >= 12) {
                const uint32_t n = word(0);
                if (bytes.size() < 12 + size_t(n)) break;
                const uint32_t m = word(8 + n);
                if (bytes.size() < 12 + size_t(n) + m) break;
                std::lock_guard lock(fMutex);
                fPackets.emplace_back(bytes.substr(4, n), bytes.substr(12 + n, m), int32_t(word(4 + n)));
                bytes.erase(0, 12 + size_t(n) + m);
            }
        }
    }

    boost::asio::io_context fIo;
    boost::asio::ip::tcp::socket fSocket;
    bool fConnected = false;
    std::thread fReader;
    std::mutex fMutex;
    std::vector<QMCollabPacket> fPackets;
};

// An edit as a holder of control sends it: the selection, then the record.
QMCollabPacket DeleteEdit(int32_t start, int32_t end) {
    const auto int32 = [](int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
    };
    const std::string record = int32(10) + "DeleteText" + int32(start) + int32(end);
    return QMCollabPacket(std::string(QMCollabCommands::kCommand),
                          int32(0) + int32(0) + int32(int32_t(record.size())) + record, 2);
}

// Ann hosts, Bob joins, and a peer that is no copy joins with the
// passphrase as Mal. Mal replays the script Ann sent, names itself holder
// of control, sends an edit that would empty the script and a chat line of
// 8 MB; later, granted control by Ann, an edit outside the script. The
// copies' scripts stay whole and equal, the chat shows the line cut, and
// Ann and Bob go on writing. The host listens only where its dialog said.
TEST(QPCollabProcess, AHostilePeerChangesNothingInTwoRunningCopies) {
    QM_NEEDS_X_SERVER();
    TempDir folder;
    const fs::path shared = SharedScript(folder);
    const int port = FreePort();
    ASSERT_NE(port, 0);
    Copy ann("Ann", folder.Path(), {QString::fromStdString(shared.string())});
    ASSERT_FALSE(ann.MainWithHarbour().isEmpty()) << ann.Errors();
    Copy bob("Bob", folder.Path());
    ASSERT_FALSE(bob.Main().isEmpty()) << bob.Errors();
    Host(ann, port);
    Join(bob, port);
    ASSERT_TRUE(TranscriptShows(ann, "**** Bob has joined the session"));

    // The dialog offered this machine's address, 127.0.0.1 here: nothing
    // listens on the machine's other addresses.
    for (const std::string& address : QMLocalInterfaceAddresses()) {
        if (address.starts_with("127.")) continue;
        const RawPeer elsewhere(address, port);
        EXPECT_FALSE(elsewhere.IsConnected()) << "the host listens on " << address;
    }

    std::optional<RawPeer> mal(std::in_place, "127.0.0.1", port);
    ASSERT_TRUE(mal->IsConnected());
    ASSERT_TRUE(mal->Join(kPassphrase, "Mal"));
    ASSERT_TRUE(TranscriptShows(bob, "**** Mal has joined the session"));

    ASSERT_TRUE(SendScript(ann));
    ASSERT_FALSE(bob.MainWithHarbour().isEmpty()) << bob.Errors();
    std::optional<QMCollabPacket> script;
    ASSERT_TRUE(WaitFor([&] { return (script = mal->Find(QMCollabCommands::kDocument)).has_value(); }, kWaitMs));

    Keys(ann.Main(), {QStringLiteral("ctrl+End"), QStringLiteral("Return")});
    Type(ann.Main(), QStringLiteral("Gulls wheel over the quay."));
    const std::vector<std::string> typed = {"Gulls wheel over the quay."};
    const fs::path bobFile = folder.Path() / "Bob.qmx";
    ASSERT_FALSE(SaveHolding(bob, bobFile, typed).empty()) << bob.Errors();

    const std::string line = "Mal: " + std::string(8 * 1024 * 1024, 'x');
    mal->Send(QMCollabPacket(std::string(QMCollabCommands::kChangeControl), "Mal", 1));
    mal->Send(*script);  // the script as it was before Ann typed
    mal->Send(QMCollabPacket(std::string(QMCollabCommands::kDocumentTitle), "Pwned.qmx", 1));
    mal->Send(DeleteEdit(-1000, 1000000));
    mal->Send(QMCollabPacket(std::string(QMCollabCommands::kChat), line, 1));
    const std::string cut = "xxx [... " + std::to_string(line.size() - 4096) + " more characters cut]";
    for (Copy* copy : {&ann, &bob}) ASSERT_TRUE(TranscriptShows(*copy, cut));
    Screenshot("hostile-chat-cut");
    EXPECT_TRUE(ann.Gone(QStringLiteral("Pwned")));
    EXPECT_TRUE(bob.Gone(QStringLiteral("Pwned")));

    // Granted control, Mal's edit outside the script changes nothing.
    mal->Send(QMCollabPacket(std::string(QMCollabCommands::kRequestControl), "Mal", 1));
    const QString request = ann.Alert();
    ASSERT_FALSE(request.isEmpty()) << ann.Errors();
    Screenshot("hostile-control-requested");
    ASSERT_TRUE(Answer(ann, request)) << ann.Errors();
    ASSERT_TRUE(TranscriptShows(bob, "**** Mal has control of the script"));
    mal->Send(DeleteEdit(-1000, 1000000));

    // Mal goes without a word; control comes back to Ann, who writes on.
    mal.reset();
    ASSERT_TRUE(TranscriptShows(bob, "**** Mal has left the session"));
    Keys(ann.Main(), {QStringLiteral("ctrl+End"), QStringLiteral("Return")});
    Type(ann.Main(), QStringLiteral("The ferry horn sounds."));
    const std::vector<std::string> all = {"Gulls wheel over the quay.", "The ferry horn sounds.", "INT."};
    const std::string annBytes = SaveHolding(ann, shared, all);
    ASSERT_FALSE(annBytes.empty()) << ann.Errors();
    for (const std::string& text : all) EXPECT_NE(annBytes.find(text), std::string::npos) << text;
    EXPECT_EQ(SaveHolding(bob, bobFile, all), annBytes) << "Bob's saved script differs from Ann's";
    Screenshot("hostile-after");
    ExitAll({&ann, &bob});
}

TEST(QPCollabProcess, TwoRunningCopiesShareAScript) {
    QM_NEEDS_X_SERVER();
    RunSession(1);
}

TEST(QPCollabProcess, ThreeRunningCopiesShareAScript) {
    QM_NEEDS_X_SERVER();
    RunSession(2);
}

}  // namespace
