// "SplitState": the split of the script window and each pane's panel,
// read from a hand-written file into the window's state and written back;
// odd values give the defaults, and a panel missing from the file keeps
// what the window showed.

#include <gtest/gtest.h>

#include "QMFontTable.h"
#include "QMIndexCardPrefs.h"
#include "QMNullPlatformDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSPDocumentPeers.h"
#include "QMSplitViewState.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

// A platform document whose window shows the script in split panes: it
// keeps the state it is given.
class SplitWindow : public QMNullPlatformDocument, public QMSplitViewHost {
public:
    SplitWindow() : QMNullPlatformDocument(std::make_unique<QMSPDocument>()) { GiveStandardElements(Document()); }
    QMSPDocument& Document() { return static_cast<QMSPDocument&>(*GetDocument()); }
    QMSplitViewState GetSplitViewState() const override { return state; }
    void SetSplitViewState(const QMSplitViewState& s) override { state = s; }
    // One pane of script in page view.
    QMSplitViewState state = QMSplitViewState::QMSplitViewStateWithValues(0, 0, 1, 0, 1, 0, 0);
};

std::string SplitLines(const std::filesystem::path& file) { return SubtreeLines(IndependentTree(file), {"SplitState"}); }

class QMXMLSplitStateTest : public testing::Test {
protected:
    XMLEngine engine;
    SplitWindow window;
};

TEST_F(QMXMLSplitStateTest, AHandWrittenSplitIsReadIntoTheWindowAndWrittenBack) {
    const auto fixture = qmtest::Fixture("xml/split-state.qmx");
    ReadXML(qmtest::ReadFile(fixture), window.Document());
    EXPECT_TRUE(window.state == QMSplitViewState::QMSplitViewStateWithValues(310, 2, 1, 3, 2, 1, 4));
    const ScratchFile saved(WriteXML(window.Document()));
    const std::string expected = SplitLines(fixture);
    ASSERT_NE(expected.find("2 IndexCardPanel [('CardsAcross', '3'), ('DisplayMode', 'Script')]"), std::string::npos)
        << expected;
    EXPECT_EQ(SplitLines(saved.Path()), expected);
    const QMIndexCardPrefs& cards = window.Document().GetSPText().GetTextData().GetIndexCardPrefs();
    EXPECT_EQ(cards.GetCardsAcross(), 3);
    EXPECT_EQ(cards.GetFont().GetName(), "Verdana");
    EXPECT_EQ(cards.GetFont().GetSize(), 11);
}

// The card panel's cards across and font go into the script's card
// settings, the scene panel's fields into the document, and back into the
// file; numbers no pane can show and faces that are not installed give
// the defaults.
TEST_F(QMXMLSplitStateTest, CardAndScenePanelSettingsAreKeptAndOddOnesGiveDefaults) {
    QMFontTable::SetSource([] {
        return std::vector<QMFontTable::Entry>{{"Courier Quillmate", 0x30}, {"Verdana", 0x20}};
    });
    struct Forget {
        ~Forget() { QMFontTable::SetSource({}); }
    } forget;
    struct Case {
        const char* panels;
        int32_t across;
        const char* face;
        int32_t size;
        QMOutlineFields fields;
        const char* written;
    };
    const Case cases[] = {
        {"<IndexCardPanel CardsAcross=\"5\"><FontSpec Font=\"Verdana\" Size=\"11\"/></IndexCardPanel>"
         "<ScenePanel ActionVisible=\"No\" TitleVisible=\"Yes\"/>",
         5, "Verdana", 11, {false, true, true},
         "2 ScenePanel [('ActionVisible', 'No'), ('DisplayMode', 'Scene'), ('SummaryVisible', 'Yes'), "
         "('TitleVisible', 'Yes')]"},
        {"<IndexCardPanel CardsAcross=\"12\"><FontSpec Font=\"No Such Face\" Size=\"14\"/></IndexCardPanel>"
         "<ScenePanel TitleVisible=\"No\" SummaryVisible=\"no\"/>",
         2, "Courier Quillmate", 9, {true, true, false},
         "2 ScenePanel [('ActionVisible', 'Yes'), ('DisplayMode', 'Scene'), ('SummaryVisible', 'Yes'), "
         "('TitleVisible', 'No')]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panels);
        SplitWindow fresh;
        ReadXML(std::string("<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\">"
                            "<SplitState SplitMode=\"Vertical\" ActivePanel=\"1\" SplitterPosition=\"200\">") +
                    c.panels + "</SplitState></Quillmate>",
                fresh.Document());
        const QMIndexCardPrefs& cards = fresh.Document().GetSPText().GetTextData().GetIndexCardPrefs();
        EXPECT_EQ(cards.GetCardsAcross(), c.across);
        EXPECT_EQ(cards.GetFont().GetName(), c.face);
        EXPECT_EQ(cards.GetFont().GetSize(), c.size);
        EXPECT_EQ(fresh.Document().GetOutlineFields(2), c.fields);
        const ScratchFile saved(WriteXML(fresh.Document()));
        const std::string lines = SplitLines(saved.Path());
        EXPECT_NE(lines.find(c.written), std::string::npos) << lines;
        EXPECT_NE(lines.find("2 IndexCardPanel [('CardsAcross', '" + std::to_string(c.across)), std::string::npos)
            << lines;
        EXPECT_NE(lines.find(std::string("('Font', '") + c.face + "')"), std::string::npos) << lines;
    }
}

TEST_F(QMXMLSplitStateTest, OddValuesGiveDefaultsAndMissingPanelsKeepTheWindows) {
    struct Case {
        const char* element;
        QMSplitViewState expected;
    };
    const Case cases[] = {
        // One panel of a split: the second pane shows what the first did.
        {"<SplitState SplitMode=\"Horizontal\" ActivePanel=\"1\" SplitterPosition=\"120\"><ScenePanel/></SplitState>",
         QMSplitViewState::QMSplitViewStateWithValues(120, 1, 5, 1, 1, 5, 0)},
        // Unknown words, a negative position and an active panel of 3.
        {"<SplitState SplitMode=\"vertical\" ActivePanel=\"3\" SplitterPosition=\"-5\">"
         "<IndexCardPanel DisplayMode=\"Summary\"/></SplitState>",
         QMSplitViewState::QMSplitViewStateWithValues(0, 0, 3, 0, 1, 3, 0)},
        // A panel inside another element still counts; a third is not read.
        {"<SplitState SplitMode=\"Vertical\" ActivePanel=\"2\"><Extra><ScriptPanel DisplayMode=\"Normal\"/></Extra>"
         "<ScriptPanel DisplayMode=\"Page\"/><ScenePanel/></SplitState>",
         QMSplitViewState::QMSplitViewStateWithValues(0, 2, 1, 1, 2, 2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        window.state = QMSplitViewState::QMSplitViewStateWithValues(0, 0, 1, 0, 1, 0, 0);
        ReadXML(std::string("<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\">") + c.element +
                    "</Quillmate>",
                window.Document());
        EXPECT_TRUE(window.state == c.expected) << WriteXML(window.Document());
    }
}

}  // namespace
