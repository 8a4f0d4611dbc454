// A text's watermark and its spelling ignore lists in a document file:
// read from a hand-written file (ranges that name no stretch of text are
// dropped, a word given twice is held once) and written back as the
// format spells them; a file without them clears the watermark and keeps
// the lists the document held, and a file with only the words keeps the
// ranges.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QMRTDocument.h"
#include "QMSpellCheckDocData.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

std::vector<std::pair<int, int>> RangesOf(QMTxText& text) {
    std::vector<std::pair<int, int>> ranges;
    for (const QMGenericRange<int>& range : text.GetSpellCheckData().GetIgnoredRanges())
        ranges.emplace_back(range.GetStart(), range.GetEnd());
    return ranges;
}

class QMXMLWatermarkIgnoreListsTest : public testing::Test {
protected:
    XMLEngine engine;
    Held<QMRTDocument> document;
};

TEST_F(QMXMLWatermarkIgnoreListsTest, AHandWrittenFileIsReadAndWrittenBackInTheFormatsSpelling) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/watermark-ignore-lists.qmx")), *document);
    QMRTText& text = document->GetRichText();
    EXPECT_EQ(text.GetTitle(), "DRAFT");
    EXPECT_EQ(RangesOf(text), (std::vector<std::pair<int, int>>{{8, 17}, {0, 3}}));
    EXPECT_EQ(text.GetSpellCheckData().GetIgnoredWords(), (std::set<std::string>{"Ann", "Quillmate"}));

    const ScratchFile file(WriteXML(*document));
    const std::string tree = IndependentTree(file.Path());
    EXPECT_EQ(SubtreeLines(tree, {"Watermarking", "SpellCheckIgnoreLists"}),
              "1 Watermarking [('Text', 'DRAFT')] ''\n"
              "1 SpellCheckIgnoreLists [] ''\n"
              "2 IgnoredRanges [] ''\n"
              "3 Range [('End', '17'), ('Start', '8')] ''\n"
              "3 Range [('End', '3'), ('Start', '0')] ''\n"
              "2 IgnoredWords [] ''\n"
              "3 Word [] 'Ann'\n"
              "3 Word [] 'Quillmate'\n")
        << tree;
}

TEST_F(QMXMLWatermarkIgnoreListsTest, EmptyListsAreStillWrittenAndAnEmptyWordNever) {
    QMSpellCheckDocData& data = document->GetRichText().GetSpellCheckData();
    data.SetIgnoredWords({"", "Rain"});
    const ScratchFile file(WriteXML(*document));
    EXPECT_EQ(SubtreeLines(IndependentTree(file.Path()), {"Watermarking", "SpellCheckIgnoreLists"}),
              "1 Watermarking [('Text', '')] ''\n"
              "1 SpellCheckIgnoreLists [] ''\n"
              "2 IgnoredRanges [] ''\n"
              "2 IgnoredWords [] ''\n"
              "3 Word [] 'Rain'\n");
}

TEST_F(QMXMLWatermarkIgnoreListsTest, MissingSectionsClearTheWatermarkAndKeepWhatTheListsHeld) {
    QMRTText& text = document->GetRichText();
    const auto hold = [&] {
        text.SetTitle("OLD");
        text.GetSpellCheckData().SetIgnoredRanges({QMGenericRange<int>(1, 2)});
        text.GetSpellCheckData().SetIgnoredWords({"kept"});
    };
    hold();
    ReadXML("<Quillmate DocumentType=\"Text\" Template=\"No\" Version=\"2\">"
            "<Content><Paragraph><Text>x</Text></Paragraph></Content></Quillmate>",
            *document);
    EXPECT_EQ(text.GetTitle(), "");
    // The stretch is kept; it moved along with the content read in before it.
    ASSERT_EQ(RangesOf(text).size(), 1u);
    EXPECT_EQ(RangesOf(text)[0].second - RangesOf(text)[0].first, 1);
    EXPECT_EQ(text.GetSpellCheckData().GetIgnoredWords(), std::set<std::string>{"kept"});

    // Only the words: the ranges stay, the words are replaced; a
    // watermarking element without a text gives none.
    hold();
    ReadXML("<Quillmate DocumentType=\"Text\" Template=\"No\" Version=\"2\">"
            "<Content><Paragraph><Text>x</Text></Paragraph></Content><Watermarking/>"
            "<SpellCheckIgnoreLists><IgnoredWords><Word>new</Word></IgnoredWords></SpellCheckIgnoreLists>"
            "</Quillmate>",
            *document);
    EXPECT_EQ(text.GetTitle(), "");
    ASSERT_EQ(RangesOf(text).size(), 1u);
    EXPECT_EQ(RangesOf(text)[0].second - RangesOf(text)[0].first, 1);
    EXPECT_EQ(text.GetSpellCheckData().GetIgnoredWords(), std::set<std::string>{"new"});
}

}  // namespace
