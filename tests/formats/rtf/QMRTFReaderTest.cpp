// The RTF reader over hand-written RTF: what text it hands on, in which
// formats, and how it survives input that is no good RTF.

#include <gtest/gtest.h>

#include <random>

#include "QMFontTable.h"
#include "QMLostLetters.h"
#include "QMMemObject.h"
#include "QMOTextStream.h"
#include "QMRTFTargets.h"
#include "RTFTestSupport.h"

using rtftest::Reading;

namespace {

struct TextCase {
    const char* rtf;
    std::string text;
};

class InstalledFonts {
public:
    InstalledFonts() {
        QMFontTable::SetSource([] {
            return std::vector<QMFontTable::Entry>{{"Arial", 0x20}, {"Courier New", 0x30}};
        });
    }
    ~InstalledFonts() { QMFontTable::SetSource(nullptr); }
};

// Text mode: the plain bytes the reader writes.
std::string PlainText(const std::string& rtf) {
    QMMemObject in(int32_t(rtf.size()) + 1, 1024);
    in.Write(rtf.data(), int32_t(rtf.size()));
    QMIStream stream(in);
    stream.Rewind();
    QMMemObject out(1024, 1024);
    {
        QMOTextStream plain(out);
        QMRTFPlainTarget target(plain);
        QMRTFReader reader(stream, target);
        int32_t progress = 0;
        while (reader.Step(progress)) {
        }
    }
    return std::string(out.GetData(), size_t(out.GetLength()));
}

}  // namespace

TEST(QMRTFReader, TakesTheDocumentsTextAndLeavesTheRestOut) {
    const TextCase cases[] = {
        {"{\\rtf1 One\\par Two}", "One\rTwo"},
        // Repeated paragraph marks make no empty paragraphs.
        {"{\\rtf1 One\\par\\par \\par Two}", "One\rTwo"},
        // Raw line ends are no text, but they end a control word.
        {"{\\rtf1 One\r\nTwo\\par\r\nThree\\b\nFour}", "OneTwo\rThreeFour"},
        {"{\\rtf1 a\\tab b\\line c\\page d\\pagebb e}", "a\tb\nc\fd\fe"},
        {"{\\rtf1 \\lquote x\\rquote  \\ldblquote y\\rdblquote \\emdash\\endash\\bullet}",
         "\x91x\x92 \x93y\x94\x97\x96\xB7"},
        {"{\\rtf1 Caf\\'e9 \\'E9}", "Caf\xE9 \xE9"},
        {"{\\rtf1\\mac Caf\\'8e \\'d9}", "Caf\xE9 \xDD"},
        {"{\\rtf1 a\\\\b\\{c\\}d}", "a\\b{c}d"},
        {"{\\rtf1 Mr.\\~Smith\\-s}", "Mr. Smiths"},
        // Groups that hold no document text.
        {"{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}{\\info{\\author Ann}}{\\*\\generator Pen 1.0;}"
         "{\\header Page}{\\pict 0a0b}{\\field{\\*\\fldinst HYPERLINK}}Body}",
         "Body"},
        // A group that starts with a word the reader does not know keeps its text.
        {"{\\rtf1{\\unknownword7 kept} text}", "kept text"},
        // \u takes its character; the stand-ins after it are dropped.
        {"{\\rtf1 \\u8364? \\uc2\\u233\\'e9x y \\uc0\\u8212 z}", "\x80 \xE9 y \x97z"},
    };
    for (const TextCase& each : cases) EXPECT_EQ(Reading(each.rtf).sink.Text(), each.text) << each.rtf;
}

TEST(QMRTFReader, ALetterTheCodePageLacksBecomesItsStandInAndIsNoted) {
    QMLostLetters lost;
    EXPECT_EQ(Reading("{\\rtf1 \\u322?\\u1046?}").sink.Text(), "l?");
    ASSERT_EQ(lost.GetLetters().size(), 2u);
    EXPECT_EQ(lost.GetLetters()[0].codePoint, U'\u0142');
}

// \u is a signed 16-bit number: a number outside those bits names no
// character, so the writer is told of none; its stand-in is the text. A
// character beyond 16 bits comes as two surrogates, and half of one is
// the replacement character.
TEST(QMRTFReader, UnicodeNumbersAreSixteenBitsAndSurrogatesPair) {
    QMLostLetters lost;
    EXPECT_EQ(Reading(qmtest::ReadFile(qmtest::Fixture("rtf/unicode-numbers.rtf"))).sink.Text(), "A?B?C ?D ?E ?F\r");
    std::vector<char32_t> noted;
    for (const auto& letter : lost.GetLetters()) noted.push_back(letter.codePoint);
    EXPECT_EQ(noted, (std::vector<char32_t>{0x1F600, 0xFFFD}));
    // A letter the code page holds, given as a number, is no Mac Roman byte.
    EXPECT_EQ(Reading("{\\rtf1\\mac \\u233?\\u-3851?}").sink.Text(), "\xE9?");
}

TEST(QMRTFReader, FormatsHoldForTheirGroupOnly) {
    Reading read("{\\rtf1 {\\b\\i Bold} {\\ul\\fs25 Under}\\qc\\li720\\ri1440 After}");
    const auto* bold = read.sink.Find("Bold");
    const auto* under = read.sink.Find("Under");
    const auto* after = read.sink.Find("After");
    ASSERT_TRUE(bold && under && after);
    EXPECT_EQ(bold->format.style, 0x3);
    EXPECT_EQ(under->format.style, 0x4);
    EXPECT_EQ(under->format.size, 12);
    EXPECT_EQ(after->format.style, 0);
    EXPECT_EQ(after->format.size, 12);
    EXPECT_EQ(after->format.alignment, 1);
    EXPECT_EQ(after->format.leftIndent, 36);
    EXPECT_EQ(after->format.rightPosition, 468 - 72);
}

TEST(QMRTFReader, StyleWordsSetAndClearTheirOwnBits) {
    struct Case {
        const char* words;
        int32_t style;
    };
    const Case cases[] = {
        {"\\b\\caps\\b0", 0x8000},
        {"\\b\\caps\\caps0", 0x1},
        {"\\uldb\\ulnone", 0},
        {"\\ulw", 0x104},
        {"\\uld\\i", 0x206},
        {"\\strike\\outl\\shad", 0x800},
        {"\\b\\pard", 0},
        {"\\b\\fs40\\qr\\plain", 0},
    };
    for (const Case& each : cases) {
        Reading read(std::string("{\\rtf1") + each.words + " x}");
        ASSERT_EQ(read.sink.runs.size(), 1u) << each.words;
        EXPECT_EQ(read.sink.runs[0].format.style, each.style) << each.words;
    }
    EXPECT_EQ(Reading("{\\rtf1\\b\\fs40\\qr\\li720\\plain x}").sink.runs[0].format.size, 12);
    EXPECT_EQ(Reading("{\\rtf1\\li720\\li0 x}").sink.runs[0].format.leftIndent, 36);
}

TEST(QMRTFReader, TheStyleSheetNamesTheElements) {
    Reading read(
        "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\b\\f2 Dialog;}{\\s2 Scene Heading;}{\\s3 heading 1;}"
        "{\\s4 PAREN;}{\\s5 Character;}{\\s6 trans;}}"
        "{\\s1 a}{\\s2 b}{\\s3 c}{\\s4 d}{\\s5 e}{\\s6 f}{\\s7 g}{\\s400 h} i}");
    const int32_t expected[] = {7, 3, 2, 6, 5, 8, 4, 4, 2};
    const char* texts[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    for (int i = 0; i < 9; ++i) {
        const auto* run = read.sink.Find(texts[i]);
        ASSERT_TRUE(run) << texts[i];
        EXPECT_EQ(run->format.elementType, expected[i]) << texts[i];
    }
    EXPECT_EQ(read.sink.Text(), "abcdefgh i");
}

TEST(QMRTFReader, FontsComeFromTheFontTableWhenInstalled) {
    InstalledFonts installed;
    Reading read(
        "{\\rtf1{\\fonttbl{\\f0\\fmodern Courier;}{\\f1\\fswiss Arial{\\*\\falt Helv};}{\\f2 Courier New;}"
        "{\\f3 Times New Roman;}}{\\f1 a}{\\f2 b}{\\f3 c}{\\f1\\f9 d}{\\f0 e}}");
    ASSERT_EQ(read.reader->GetFonts().size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"a", "Arial"}, {"b", "Courier New"}, {"c", "Courier Quillmate"}, {"d", "Arial"}, {"e", "Courier Quillmate"}};
    for (const auto& [text, font] : expected) {
        const auto* run = read.sink.Find(text);
        ASSERT_TRUE(run) << text;
        EXPECT_EQ(run->format.fontName, font) << text;
    }
    // The font table's group closed no group of the document's.
    EXPECT_EQ(read.sink.Text(), "abcde");
}

TEST(QMRTFReader, TextModeWritesThePlainTextWithCapitalsInUpperCase) {
    EXPECT_EQ(PlainText("{\\rtf1{\\b Bold} {\\caps small caps}\\par next\\par}"), "Bold SMALL CAPS\rnext\r");
    // Accented letters of the code page too; the sharp s and the division
    // sign have no capital and stay.
    EXPECT_EQ(PlainText("{\\rtf1{\\caps ren\\'e9 \\'9c\\'ff \\'df\\'f7}\\par}"), "REN\xC9 \x8C\x9F \xDF\xF7\r");
}

TEST(QMRTFReader, InputThatIsNoRTFGivesNothing) {
    for (const char* input : {"", "Plain text", " {\\rtf1 late}"}) {
        Reading read(input);
        EXPECT_FALSE(read.reader->IsRTF()) << input;
        EXPECT_TRUE(read.sink.runs.empty()) << input;
    }
    EXPECT_TRUE(Reading("{\\rtf1 x}").reader->IsRTF());
}

TEST(QMRTFReader, BrokenRTFKeepsItsText) {
    const TextCase cases[] = {
        {"{\\rtf1 a}}}} b}", "a b"},
        {"{\\rtf1 {{{{ half", " half"},
        {"{\\rtf1 {\\b cut\\'4", "cut"},
        {"{\\rtf1 \\'zz x", "zz x"},
        {"{\\rtf1 a{\\*\\skipped never ends", "a"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial", ""},
        {"{\\rtf1{\\stylesheet{\\s1 Dialog", ""},
        {"{\\rtf1 \\s-3 neg \\fs-20\\li-99999999999999 x\\", "neg x"},
        {"{\\rtf1 text \xFF\xFE\x01 end}", "text \xFF\xFE\x01 end"},
    };
    for (const TextCase& each : cases) EXPECT_EQ(Reading(each.rtf).sink.Text(), each.text) << each.rtf;
}

TEST(QMRTFReader, DeepNestingNeitherOverflowsNorLosesText) {
    for (size_t depth : {size_t(10000), QMRTFReader::kMaxDepth + 5000}) {
        const std::string rtf = "{\\rtf1 " + std::string(depth, '{') + "\\b deep" + std::string(depth, '}') + " flat}";
        Reading read(rtf);
        ASSERT_EQ(read.sink.Text(), "deep flat") << depth;
        EXPECT_EQ(read.sink.runs.back().format.style, 0) << depth;
    }
}

TEST(QMRTFReader, BinaryGarbageEndsWithoutAHang) {
    std::mt19937 random(86);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(20000, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        bytes[0] = '{';
        Reading read(bytes);
        EXPECT_EQ(read.progress, int32_t(bytes.size()));
    }
}

TEST(QMRTFReader, EachStepTakesAtMostAHundredCharacters) {
    const std::string rtf = "{\\rtf1 " + std::string(1000, 'x') + "}";
    Reading read(rtf);
    EXPECT_EQ(read.reader->GetStepCount(), int32_t(rtf.size()) + 1);
    EXPECT_EQ(read.progress, int32_t(rtf.size()));
    EXPECT_GE(read.steps, int32_t(rtf.size()) / QMRTFReader::kCharactersPerStep);
    // Text reaches the sink in runs of at most 2500 characters.
    Reading long_("{\\rtf1 " + std::string(6000, 'y') + "}");
    ASSERT_EQ(long_.sink.runs.size(), 3u);
    EXPECT_EQ(long_.sink.runs[0].text.size(), QMRTFReader::kMaxRun);
}
