// The File Converter format both ways: the bytes the program writes for a
// script against a file written by hand, and hand-written files (with
// chunks and codes it does not know, and without the signature) read into
// scripts.

#include <gtest/gtest.h>

#include <string>

#include "ImportTestSupport.h"
#include "QMException.h"
#include "QMExportFormatIDs.h"
#include "QMExportObjectFactory.h"
#include "QMDualDialogueEdits.h"
#include "QMFileConverterImportObject.h"

using namespace importtest;

namespace {

class QMFileConverterFormatTest : public testing::Test {
protected:
    QMFileConverterFormatTest() { QMCoreExportObjectFactory::SetInstance(new QMExportObjectFactory); }
    ~QMFileConverterFormatTest() override { QMCoreExportObjectFactory::DestroyInstance(); }

    std::string Export(QMSPDocument& document) {
        QMMemObject block(1024, 1024);
        auto exporter = QMCoreExportObjectFactory::Instance()->CreateExportObject(QMExportFormatID::kFileConverter,
                                                                                  document, "Scripts", block);
        const char* bytes = nullptr;
        const int32_t length = exporter->ExportToText(&bytes);
        return std::string(bytes ? bytes : "", size_t(length));
    }
    Lines Import(StandardScript& into, const std::string& bytes) {
        EXPECT_EQ(into.Import<QMFileConverterImportObject>(bytes), 0);
        return into.Paragraphs();
    }

    doctest::Engine engine;
    StandardScript script;
};

}  // namespace

TEST_F(QMFileConverterFormatTest, WritesAChunkForEachParagraphWithItsElementCode) {
    InsertParagraphs(*script.document.GetText(), script.document.GetScript().GetElementList(),
                     {{"INT. BARN - NIGHT", "Scene Heading"},
                      {"TOM", "Character"},
                      {"Who\x92s \x93there\x94?", "Dialogue"},
                      {"ANGLE ON THE DOOR", "Shot"},
                      {"The end.", "Action"}});
    EXPECT_EQ(Export(script.document), Fixture("export.fcf"));
}

// Two speeches side by side go out as their paragraphs, one after the
// other, and read back as plain paragraphs; the script keeps its block.
TEST_F(QMFileConverterFormatTest, ADualDialogueBlockGoesOutAsBothSpeeches) {
    const std::vector<int32_t> starts =
        InsertParagraphs(*script.document.GetText(), script.document.GetScript().GetElementList(),
                         {{"INT. HALL - DAY", "Scene Heading"}, {"ANN", "Character"}, {"Go.", "Dialogue"},
                          {"BEN", "Character"}, {"Stay.", "Dialogue"}, {"Silence.", "Action"}});
    ASSERT_EQ(QMMakeDualDialogue(script.document.GetSPText(), starts[1]), starts[1]);
    const std::string before = script.Chars();
    const std::string bytes = Export(script.document);
    EXPECT_EQ(script.Chars(), before);
    StandardScript read;
    EXPECT_EQ(Import(read, bytes), (Lines{{"INT. HALL - DAY", "Scene Heading"},
                                          {"ANN", "Character"},
                                          {"Go.", "Dialogue"},
                                          {"BEN", "Character"},
                                          {"Stay.", "Dialogue"},
                                          {"Silence.", "Action"}}));
}

TEST_F(QMFileConverterFormatTest, AnEmptyScriptIsTheHeaderAndOneEmptyChunk) {
    EXPECT_EQ(Export(script.document), std::string("FCF2\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0FTXT\0\0\0\4\0\0\0\0", 32));
}

TEST_F(QMFileConverterFormatTest, ReadsTextChunksAndPassesOverWhatItDoesNotKnow) {
    EXPECT_EQ(Import(script, Fixture("foreign.fcf")), (Lines{{"EXT. PIER - DUSK", "Scene Heading"},
                                                            {"Gulls circle.", "Action"},
                                                            {"A note", "General"},  // unknown code; cut at the NUL
                                                            {"CUT TO:", "Transition"}}));
}

TEST_F(QMFileConverterFormatTest, WhatItWritesReadsBackWithOtherElementsAsGeneral) {
    StandardScript read;
    EXPECT_EQ(Import(read, Fixture("export.fcf")), (Lines{{"INT. BARN - NIGHT", "Scene Heading"},
                                                         {"TOM", "Character"},
                                                         {"Who's \"there\"?", "Dialogue"},
                                                         {"ANGLE ON THE DOOR", "General"},
                                                         {"The end.", "Action"}}));
}

TEST_F(QMFileConverterFormatTest, AFileWithoutTheSignatureIsReadAsLaidOutLines) {
    EXPECT_EQ(Import(script, Fixture("laid-out.fcf")), (Lines{{"INT. PIER - DUSK", "Scene Heading"},
                                                             {"Gulls circle the boat.", "Action"},
                                                             {"ANN", "Character"},
                                                             {"(quietly)", "Parenthetical"},
                                                             {"They know.", "Dialogue"},
                                                             {"CUT TO:", "Transition"}}));
}

// A laid-out line is a heading when it holds no small letter of the code
// page: the division sign is no letter, an accented small letter is one.
TEST_F(QMFileConverterFormatTest, ALaidOutLineOfCapitalsAndSignsIsAHeading) {
    EXPECT_EQ(Import(script, "INT. ROOM \xF7 2\r\nCAF\xE9\r\n"),
              (Lines{{"INT. ROOM \xF7 2", "Scene Heading"}, {"CAF\xE9", "Action"}}));
}

// A chunk is a paragraph also when its text lacks the closing return.
TEST_F(QMFileConverterFormatTest, AChunkWithoutItsReturnIsAParagraphOfItsOwn) {
    const auto chunk = [](char code, const std::string& text) {
        const auto length = static_cast<char>(4 + text.size());
        return std::string("FTXT\0\0\0", 7) + length + std::string("\0\0\0", 3) + code + text;
    };
    const std::string bytes = std::string("FCF2\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0", 20) +
                              chunk('\1', "EXT. PIER - DUSK") + chunk('\2', "Gulls circle.\r");
    EXPECT_EQ(Import(script, bytes), (Lines{{"EXT. PIER - DUSK", "Scene Heading"}, {"Gulls circle.", "Action"}}));
}

// A chunk whose length runs past the end of the file is damage: refused
// with a clear error before anything of its length is allocated.
TEST_F(QMFileConverterFormatTest, AChunkRunningPastTheEndIsRefused) {
    std::string damaged = Fixture("foreign.fcf").substr(0, 30);
    damaged[27] = '\x7F';  // the first chunk's length, now near 2 GB
    EXPECT_THROW(script.Import<QMFileConverterImportObject>(damaged), QMException);
    EXPECT_THROW(script.Import<QMFileConverterImportObject>(Fixture("foreign.fcf").substr(0, 23)), QMException);
}

// Bytes that are no File Converter file and no laid-out text (noise,
// another program's data) are refused with the cause, leaving the script
// empty; text with a stray control byte still reads.
TEST_F(QMFileConverterFormatTest, BytesThatAreNeitherTheFormatNorTextAreRefused) {
    std::string noise;
    uint32_t seed = 2026;
    for (int i = 0; i < 100000; ++i) noise += static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    std::string noNul = noise;
    for (char& c : noNul)
        if (c == '\0') c = '\x01';
    for (const std::string& bytes : {noise, noNul}) {
        StandardScript fresh;
        try {
            fresh.Import<QMFileConverterImportObject>(bytes);
            ADD_FAILURE() << "read as a script";
        } catch (const QMException& refused) {
            EXPECT_STREQ(refused.what(), QMFileConverterTexts::kNotAFile);
        }
        EXPECT_EQ(fresh.Chars(), "");
    }
    EXPECT_EQ(Import(script, "INT. PIER - DUSK\r\n\tThey\x07 know.\r\n"),
              (Lines{{"INT. PIER - DUSK", "Scene Heading"}, {"They know.", "Dialogue"}}));
}
