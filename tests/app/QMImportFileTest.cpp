// A foreign file's bytes made into the program's code page before an
// import: the encodings a text editor leaves, and bytes that are no text.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "QMException.h"
#include "QMImportFile.h"
#include "QMLostLetters.h"
#include "ScriptDocumentSupport.h"

namespace {

struct DecodeCase {
    std::string bytes;
    std::string text;
};

class QMImportFileDecode : public testing::TestWithParam<DecodeCase> {};

}  // namespace

TEST_P(QMImportFileDecode, IntoTheCodePage) { EXPECT_EQ(QMImportFile::DecodeText(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Encodings, QMImportFileDecode,
    testing::Values(DecodeCase{"INT. CAF\xC3\x89 - DAY\n", "INT. CAF\xC9 - DAY\n"},                // UTF-8
                    DecodeCase{"\xEF\xBB\xBF\xE2\x80\x9CHi\xE2\x80\x9D", "\x93Hi\x94"},           // its mark goes
                    DecodeCase{"INT. CAF\xC9 - DAY", "INT. CAF\xC9 - DAY"},                        // Windows-1252
                    DecodeCase{std::string("\xFF\xFE" "C\0a\0f\0\xE9\0", 10), "Caf\xE9"},          // UTF-16LE
                    DecodeCase{std::string("\xFE\xFF\0C\0a\0f\0\xE9", 10), "Caf\xE9"},             // UTF-16BE
                    DecodeCase{"", ""}));

TEST(QMImportFile, LettersTheCodePageCannotHoldAreNotedAndStoodInFor) {
    QMLostLetters lost;
    EXPECT_EQ(QMImportFile::DecodeText("\xC5\x81\xC3\xB3""d\xC5\xBA"), "L\xF3""dz");  // Łódź
    EXPECT_EQ(lost.GetLetters().size(), 2u);
    // UTF-16 too, a letter beyond the first plane (a surrogate pair) as well.
    EXPECT_EQ(QMImportFile::DecodeText(std::string("\xFF\xFE" "A\0\x07\x01\x3D\xD8\x00\xDE", 10)), "Ac?");
    EXPECT_EQ(lost.GetLetters().size(), 4u);
}

// A text far larger than any script is refused before the import starts:
// the new script stays empty and the reason says why.
TEST(QMImportFile, TextOverFourMegabytesIsRefusedBeforeTheImport) {
    doctest::Engine engine;
    QMSPDocument script;
    const int32_t before = script.GetText()->GetTextLength();
    const std::string huge(QMImportFile::kMaxPlainTextBytes + 1, 'a');
    try {
        QMImportFile::ImportPlainTextScript(script, huge, "huge.txt");
        FAIL() << "not refused";
    } catch (const QMException& refused) {
        EXPECT_STREQ(refused.what(), QMImportFileTexts::kTooLarge);
    }
    EXPECT_EQ(script.GetText()->GetTextLength(), before);
}

TEST(QMImportFile, BytesWithNULsAreNoText) {
    const std::string program("\x7F" "ELF\x02\x01\x01\0\0\0", 10);
    EXPECT_EQ(QMImportFile::WhyNotText(program), QMImportFileTexts::kBinary);
    EXPECT_THROW(QMImportFile::DecodeText(program), QMException);
    EXPECT_EQ(QMImportFile::WhyNotText("plain words"), "");
}

// The RTF text read answers the text, or nothing when the bytes are no RTF.
TEST(QMImportFile, RTFTextIsTheTextOrNothingForBytesThatAreNoRTF) {
    EXPECT_EQ(QMImportFile::RTFPlainText("{\\rtf1 One\\par Two}", "a.rtf"), std::optional<std::string>("One\rTwo"));
    EXPECT_EQ(QMImportFile::RTFPlainText("plain words", "a.rtf"), std::nullopt);
}
