#include <gtest/gtest.h>

#include <sstream>

#include "QMException.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMTestSupport.h"
#include "QMTxScrapText.h"
#include "TextEditSupport.h"
#include "TextTestSupport.h"

namespace {

using Flags = QMSmartCopyPasteState::Flags;

// The hex digits of a hand-written fixture; '#' starts a comment.
std::string FixtureBytes(const char* name) {
    std::istringstream lines(qmtest::ReadFile(qmtest::Fixture(std::string("scraps/") + name)));
    std::string hex;
    for (std::string line; std::getline(lines, line);) hex += line.substr(0, line.find('#')) + " ";
    return qmtest::Hex(hex);
}

std::unique_ptr<QMMemObject> Block(const std::string& bytes) {
    auto block = std::make_unique<QMMemObject>(int32_t(bytes.size()), 256);
    block->Write(bytes.data(), int32_t(bytes.size()));
    block->SetPosition(0);
    return block;
}

// The scrap as the clipboard holds it: one object record.
std::string Stored(const QMStreamObject& scrap) {
    return texttest::Written([&](QMOStream& out) { out.WriteObject(scrap); });
}

std::string TextOf(QMTxText& text) {
    return text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

class QMTxScrapTextTest : public texttest::TextEditTest {
protected:
    static void PutInto(QMTxText& target, const std::string& chars) {
        target.InsertTextRaw(chars, QMRangeSpec::QMRangeSpecAtOffset(0));
    }
    // A scrap of the given text with the given state.
    static std::unique_ptr<QMTxScrapText> Scrap(const std::string& chars, const Flags& flags) {
        auto scrap = std::make_unique<QMTxScrapText>();
        auto copy = std::make_unique<QMTxText>(nullptr, nullptr);
        PutInto(*copy, chars);
        scrap->SetText(std::move(copy));
        scrap->SetState(-1, flags);
        return scrap;
    }
};

TEST_F(QMTxScrapTextTest, WritesThePlainScrapLayoutByteForByte) {
    auto scrap = Scrap("Hi\r", Flags{true, true, true, false, true, false, true});
    scrap->GetText().SetTextColor(QMColor(16, 32, 48));
    scrap->GetText().SetOverrideTextColor(QMColor(128, 128, 128));
    const std::string expected = FixtureBytes("plain-hi.hex");
    EXPECT_EQ(qmtest::ToHex(texttest::BytesOf(*scrap)), qmtest::ToHex(expected));
}

TEST_F(QMTxScrapTextTest, ReadsTheHandWrittenPlainScrap) {
    QMTxScrapText scrap;
    texttest::ReadFrom(FixtureBytes("plain-hi.hex"), scrap);
    EXPECT_EQ(TextOf(scrap.GetText()), "Hi\r");
    EXPECT_EQ(scrap.GetText().GetTextColor(), QMColor(16, 32, 48));
    EXPECT_EQ(scrap.GetState().GetFlags(), (Flags{true, true, true, false, true, false, true}));
}

struct StateCase {
    int32_t start;
    int32_t end;
    Flags flags;  // startsParagraph, endsAtParagraphBound, spaceBefore, spaceAfter, wholeSentences,
                  // startsWithReturn, endsWithReturn
};

class QMSmartCopyPasteStateTest : public QMTxScrapTextTest, public testing::WithParamInterface<StateCase> {};

TEST_P(QMSmartCopyPasteStateTest, DescribesWhereTheRangeSat) {
    // "One. Two three\rNext one.": paragraphs [0, 15) and [15, 24).
    Put("One. Two three\rNext one.");
    const StateCase& c = GetParam();
    EXPECT_EQ(QMSmartCopyPasteState(text, QMRangeSpec(c.start, c.end)).GetFlags(), c.flags);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, QMSmartCopyPasteStateTest,
    testing::Values(
        // "One." from the text start: space before at offset 0; a blank follows.
        StateCase{0, 4, {true, false, true, true, true, false, false}},
        // "Two three" and its return: the whole second sentence to the paragraph's end.
        StateCase{5, 15, {false, true, true, false, true, false, true}},
        // "Two" alone: not a whole sentence.
        StateCase{5, 8, {false, false, true, true, false, false, false}},
        // "wo thr": letters on both sides.
        StateCase{6, 12, {false, false, false, false, false, false, false}},
        // The last paragraph to the text end: space after.
        StateCase{15, 24, {true, true, true, true, true, false, false}},
        // The return alone: it lies between two sentences.
        StateCase{14, 15, {false, true, false, false, true, true, true}}));

TEST_F(QMTxScrapTextTest, CopyAndPasteThroughMemoryCarryTextAndState) {
    Put("Call me. Now\r");
    std::unique_ptr<QMTxScrapText> copied = text.CopyRange(QMRangeSpec(0, 8));
    EXPECT_EQ(TextOf(copied->GetText()), "Call me.");
    EXPECT_TRUE(copied->StartsParagraph());
    const auto block = Block(Stored(*copied));

    QMTxText target(nullptr, nullptr);
    PutInto(target, "Hello there");
    const QMGenericRange<int> pasted = target.PasteScrapMemory(*block, QMRangeSpec(5, 5));
    // The scrap had blanks around it in its source: the paste gets them back.
    EXPECT_EQ(TextOf(target), "Hello Call me. there");
    EXPECT_EQ(pasted.GetStart(), 5);
    EXPECT_EQ(pasted.GetEnd(), 14);
}

struct SpacingCase {
    const char* scrap;
    Flags flags;
    int32_t offset;
    const char* result;
};

class QMPasteSpacingCaseTest : public QMTxScrapTextTest, public testing::WithParamInterface<SpacingCase> {
protected:
    // The case's scrap pasted into `target` at its offset: the text then.
    std::string PastedInto(const std::string& target) {
        const SpacingCase& c = GetParam();
        Put(target);
        auto scrap = Scrap(c.scrap, c.flags);
        text.PasteScrap(*scrap, QMRangeSpec::QMRangeSpecAtOffset(c.offset));
        return Text();
    }
};

class QMPasteSpacingTest : public QMPasteSpacingCaseTest {};

TEST_P(QMPasteSpacingTest, AddsABlankOnlyWhereNeitherSideHasOne) {
    EXPECT_EQ(PastedInto("ab cd."), GetParam().result);
}

constexpr Flags kBothSpaces{false, false, true, true, false, false, false};

INSTANTIATE_TEST_SUITE_P(Cases, QMPasteSpacingTest,
                         testing::Values(SpacingCase{"XY", kBothSpaces, 1, "a XY b cd."},
                                         // A blank already before the offset, a blank after it.
                                         SpacingCase{"XY", kBothSpaces, 3, "ab XY cd."},
                                         // The scrap brings its own blank; punctuation follows.
                                         SpacingCase{" XY", kBothSpaces, 5, "ab cd XY."},
                                         // At the text's ends: nothing to separate from.
                                         SpacingCase{"XY", kBothSpaces, 0, "XY ab cd."},
                                         // After a sentence's end the pasted word gets its space.
                                         SpacingCase{"XY", kBothSpaces, 6, "ab cd. XY"},
                                         // A pasted sentence before a word gets one after its stop.
                                         SpacingCase{"XY.", kBothSpaces, 3, "ab XY. cd."},
                                         // Nothing before a closing mark.
                                         SpacingCase{"XY", kBothSpaces, 5, "ab cd XY."},
                                         SpacingCase{"XY", kBothSpaces, 2, "ab XY cd."},
                                         SpacingCase{"XY", Flags{}, 1, "aXYb cd."}));

class QMPasteSpacingAtMarksTest : public QMPasteSpacingCaseTest {};

// Brackets, quotes and joining marks beside the paste.
TEST_P(QMPasteSpacingAtMarksTest, BracketsKeepTheirSideAndJoiningMarksJoin) {
    EXPECT_EQ(PastedInto("go (now) well-off \x93yes\x94"), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, QMPasteSpacingAtMarksTest,
                         testing::Values(
                             // Before an opening bracket, after a closing one: a space.
                             SpacingCase{"XY", kBothSpaces, 3, "go XY (now) well-off \x93yes\x94"},
                             SpacingCase{"XY", kBothSpaces, 8, "go (now) XY well-off \x93yes\x94"},
                             // Inside the brackets: none.
                             SpacingCase{"XY", kBothSpaces, 4, "go (XY now) well-off \x93yes\x94"},
                             SpacingCase{"XY", kBothSpaces, 7, "go (now XY) well-off \x93yes\x94"},
                             // Inside curly quotes, none.
                             SpacingCase{"XY", kBothSpaces, 19, "go (now) well-off \x93XY yes\x94"}));

struct ParagraphCase {
    const char* target;
    int32_t offset;
    bool endsWithReturn;
    int32_t answer;
    const char* after;  // the target, the scrap's text put at the answer as "<>"
};

class QMPrepareParagraphPasteTest : public QMTxScrapTextTest, public testing::WithParamInterface<ParagraphCase> {};

TEST_P(QMPrepareParagraphPasteTest, PastedTextArrivesAsWholeParagraphs) {
    const ParagraphCase& c = GetParam();
    Put(c.target);
    Flags flags;
    flags.endsWithReturn = c.endsWithReturn;
    auto scrap = Scrap(c.endsWithReturn ? "P\r" : "P", flags);
    const int32_t at = scrap->PrepareParagraphPaste(text, c.offset);
    EXPECT_EQ(at, c.answer);
    std::string shown = Text();
    shown.insert(size_t(at), "<>");
    EXPECT_EQ(shown, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QMPrepareParagraphPasteTest,
    testing::Values(
        // A whole paragraph with its return into the middle of one splits it.
        ParagraphCase{"abcd\rxy", 2, true, 3, "ab\r<>cd\rxy"},
        // At the end of a paragraph: after it.
        ParagraphCase{"abcd\rxy", 4, true, 5, "abcd\r<>xy"},
        // At the start: in front of it.
        ParagraphCase{"abcd\rxy", 5, true, 5, "abcd\r<>xy"},
        // Part of a line into an empty paragraph: its closing return only.
        ParagraphCase{"ab\r\rxy", 3, false, 3, "ab\r<>\r\rxy"},
        // Part of a line into the middle.
        ParagraphCase{"abcd", 2, false, 3, "ab\r<>\rcd"},
        // A paragraph with its return after the last one, which has none:
        // it gets one, so nothing is put past the text's end.
        ParagraphCase{"abcd", 4, true, 5, "abcd\r<>"}));

class QMCorruptScrapTest : public QMTxScrapTextTest, public testing::WithParamInterface<int> {};

// Cut short at every length that leaves part of a record, or a record
// length pointed past the end: the paste is refused and the text stays.
TEST_P(QMCorruptScrapTest, DamagedBytesAreACorruptedFileAndChangeNothing) {
    Put("Keep me.");
    std::string bytes = Stored(*Scrap("Hi\r", Flags{}));
    const int cut = GetParam();
    if (cut < 0)
        bytes[8] = char(0x7F);  // the text record claims more than there is
    else
        bytes.resize(size_t(cut));
    const auto block = Block(bytes);
    try {
        text.PasteScrapMemory(*block, QMRangeSpec(0, 4));
        FAIL() << "pasted damaged bytes";
    } catch (const QMException& error) {
        EXPECT_EQ(error.GetMessage(), "Corrupted file");
    }
    EXPECT_EQ(Text(), "Keep me.");
}

INSTANTIATE_TEST_SUITE_P(Cuts, QMCorruptScrapTest, testing::Values(-1, 3, 6, 9, 20, 40, 60, 90, 100));

TEST_F(QMTxScrapTextTest, AnUnknownKindReadsAsPlainText) {
    std::string bytes = Stored(*Scrap("Hi", Flags{}));
    bytes[7] = 9;  // kind 9
    const auto block = Block(bytes);
    text.PasteScrapMemory(*block, QMRangeSpec(0, 0));
    EXPECT_EQ(Text(), "Hi");
}

}  // namespace
