// The real program with a text document on its command line: the file
// opens in a rich text window, takes a word typed on the keyboard and is
// saved back as a text document on Control+S.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QMTestSupport.h"
#include "QPAppX11Support.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

TEST(QPRichTextProcess, AnXMLTextDocumentTakesATypedWordAndIsSavedBackAsText) {
    QM_NEEDS_X_SERVER();
    TempDir folder;
    const fs::path notes = folder.Path() / "Rain Notes.qmx";
    fs::copy_file(Fixture("xml/rich-text.qmx"), notes);
    Program program({QString::fromStdString(notes.string())});
    const QString window = WaitForMainWindowTitled(QStringLiteral("Quillmate - [Rain Notes.qmx]"));
    ASSERT_FALSE(window.isEmpty()) << program.Diagnosis();
    const std::string before = ReadFile(notes);
    // To the end of the text, a word, then Control+S.
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("sleep"),
             QStringLiteral("0.5"), QStringLiteral("key"), QStringLiteral("ctrl+End")});
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral(" Wet")});
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    ASSERT_TRUE(WaitFor([&] { return ReadFile(notes) != before; }, 20000)) << "nothing was saved" << program.Errors();
    // Still a text document, the typed word after the last sentence.
    const std::string saved = ReadFile(notes);
    EXPECT_NE(saved.find("DocumentType=\"Text\""), std::string::npos) << saved;
    const size_t sentence = saved.find(">Shoot the diner first.");
    const size_t word = saved.find("Wet</Text>");
    EXPECT_NE(sentence, std::string::npos) << saved;
    EXPECT_NE(word, std::string::npos) << saved;
    EXPECT_LT(sentence, word) << saved;
}

}  // namespace
