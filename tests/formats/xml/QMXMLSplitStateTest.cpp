// "SplitState": the split of the script window and each pane's panel,
// read from a hand-written file into the window's state and written back;
// odd values give the defaults, and a panel missing from the file keeps
// what the window showed.

#include <gtest/gtest.h>

#include "QMNullPlatformDocument.h"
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
    ASSERT_NE(expected.find("2 IndexCardPanel [('DisplayMode', 'Script')]"), std::string::npos) << expected;
    EXPECT_EQ(SplitLines(saved.Path()), expected);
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
