// A script with every list and setting a writer builds up beside its text
// (Typefill lists with the writer's own names, macros with shortcuts and
// aliases, actors, cast and narrator, cast-list order, highlighted
// characters, navigator columns, spelling ignore lists), opened and saved
// by the real program, then reopened and saved by a second process of it:
// both saves give the same bytes, and in the second process the macro's
// key types its text, a cue completes from a name only the Typefill list
// holds, and the highlighted speaker's lines show in their colour.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>

#include <filesystem>
#include <string>

#include "QMAppTexts.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"

namespace scriptlists_process_test {

using namespace qmtest;
namespace fs = std::filesystem;

// The paragraph's element and text as the file spells them.
std::string Paragraph(const std::string& type, const std::string& text) {
    return "<Paragraph Type=\"" + type + "\">\n      <Text>" + text + "</Text>";
}

// Pixels of exactly the colour in a screenshot of the window.
int CountColor(const QString& window, const QString& shot, QColor color) {
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), window, shot});
    if (!import.waitForFinished(20000)) return -1;
    const QImage image(shot);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color;
    return count;
}

TEST(QPScriptListsProcess, EverySectionSurvivesASecondProcessAndItsMacrosAndListsWork) {
    QM_NEEDS_X_SERVER();
    TempDir folder;
    // The programs keep their backups in a folder that is there: a save
    // asks nothing.
    ScopedEnv data("XDG_DATA_HOME", (folder.Path() / "data").string());
    fs::create_directories(folder.Path() / "data" / std::string(QMAppTexts::kProductName) /
                           std::string(QMAppTexts::kProductVersionFolder) / "Backup");
    const fs::path file = folder.Path() / "Lamp Room.qmx";
    fs::copy_file(Fixture("xml/every-section.qmx"), file);
    const QString title = QStringLiteral("Quillmate - [Lamp Room.qmx]");

    std::string first;
    {
        Program program({QString::fromStdString(file.string())});
        const QString window = WaitForMainWindowTitled(title, program);
        ASSERT_FALSE(window.isEmpty());
        ASSERT_TRUE(SaveThroughTheKeyboard(window, file)) << "nothing was saved" << program.Errors();
        first = ReadFile(file);
        ExitThroughTheFileMenu(window);
        ASSERT_TRUE(program.Finished(20000));
        EXPECT_EQ(program.ExitCode(), 0) << program.Errors();
    }
    // Attributes stand in name order in a written file.
    for (const char* kept :
         {"<Character>HARBOUR MASTER</Character>", "Shortcut=\"Ctrl+Shift+K\"",
          "<Alias Confirm=\"Yes\" MatchCase=\"Yes\" SmartReplace=\"No\" Text=\"stm\" WordOnly=\"No\">",
          "WinVoice=\"Bo's Voice\"", "<Element Type=\"Transition\"/>", "<Member Actor=\"Bo\" Character=\"HALLORANN\"/>",
          "SortOption=\"Custom order\"", "<Character Color=\"#00000000FFFF\" Name=\"HALLORANN\" Visible=\"No\"/>",
          "<Column UserType=\"ELSA\" Width=\"200\">CharacterArcColumnType</Column>", "<Word>Hallorann</Word>"})
        EXPECT_NE(first.find(kept), std::string::npos) << kept << "\n" << first;

    Program program({QString::fromStdString(file.string())});
    const QString window = WaitForMainWindowTitled(title, program);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(SaveThroughTheKeyboard(window, file)) << program.Errors();
    EXPECT_EQ(ReadFile(file), first) << "the second save differs from the first";

    // ELSA's lines show in her yellow; HALLORANN's blue is switched off.
    QDir().mkpath(QStringLiteral(QM_BUILD_DIR "/screenshots"));
    const QString shot = QStringLiteral(QM_BUILD_DIR "/screenshots/script-lists.png");
    int yellow = 0;
    WaitFor([&] { return (yellow = CountColor(window, shot, QColor(255, 255, 0))) > 200; }, 20000);
    EXPECT_GT(yellow, 200) << "ELSA's highlight";
    EXPECT_EQ(CountColor(window, shot, QColor(0, 0, 255)), 0) << "HALLORANN's highlight is not visible";

    // At the end of the script: the macro's keys give a cue and its
    // speech; then a cue typed as its first letters completes from the
    // Typefill list, which alone holds that name.
    // (xdotool's "type" takes the rest of its words for text: one call each.)
    const auto send = [&window](const QStringList& words) {
        Xdotool(QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), window} + words);
    };
    send({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300"), QStringLiteral("ctrl+End"),
          QStringLiteral("ctrl+shift+k")});
    send({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Ahoy.")});
    send({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Return"),
          QStringLiteral("Tab")});
    send({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("HARB")});
    send({QStringLiteral("sleep"), QStringLiteral("0.5"), QStringLiteral("key"), QStringLiteral("Return")});
    send({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Ready.")});
    WaitFor([] { return false; }, 500);
    // The typed end of the script, for a person to look at.
    CountColor(window, QStringLiteral(QM_BUILD_DIR "/screenshots/script-lists-typed.png"), Qt::black);
    ASSERT_TRUE(SaveThroughTheKeyboard(window, file)) << program.Errors();
    const std::string typed = ReadFile(file);
    const size_t keeper = typed.find(Paragraph("Character", "THE KEEPER"));
    const size_t ahoy = typed.find(Paragraph("Dialogue", "Ahoy."));
    const size_t master = typed.find(Paragraph("Character", "HARBOUR MASTER"));
    const size_t ready = typed.find(Paragraph("Dialogue", "Ready."));
    EXPECT_NE(keeper, std::string::npos) << typed;
    EXPECT_NE(ahoy, std::string::npos) << typed;
    EXPECT_NE(master, std::string::npos) << typed;
    EXPECT_NE(ready, std::string::npos) << typed;
    EXPECT_LT(keeper, ahoy);
    EXPECT_LT(ahoy, master);
    EXPECT_LT(master, ready);
    ExitThroughTheFileMenu(window);
    ASSERT_TRUE(program.Finished(20000));
    EXPECT_EQ(program.ExitCode(), 0) << program.Errors();
}

}  // namespace scriptlists_process_test
