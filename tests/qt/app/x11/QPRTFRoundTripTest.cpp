// A script with a custom element saved as Rich Text Format through Save
// As in the real window, then opened again through File > Open as a
// script: every paragraph comes back under its own element, the custom
// Montage as Montage with its indents, not as one of the standard six;
// the indents hold also when the script was saved from its window, which
// shows its page away from the window's left edge.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QMCommandIDs.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMFileSpec.h"
#include "QMSPDocument.h"
#include "QMSaveAsDialog.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "QPChildFrame.h"
#include "QPDocumentWindows.h"
#include "QPOpenFileAsDlg.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

// The save dialog answered with a file and the format of a description.
class ChosenRTF : public QMSaveAsDialogFactory {
public:
    explicit ChosenRTF(std::string path) : fPath(std::move(path)) {}
    std::optional<QMSaveAsChoice> RunSaveAsDialog(QMDocument&, const std::vector<std::string>& descriptions,
                                                  const std::vector<std::string>&, const std::string&,
                                                  const std::string&) override {
        const auto found = std::find(descriptions.begin(), descriptions.end(), "Rich Text Format (*.rtf)|*.rtf|");
        if (found == descriptions.end()) return std::nullopt;
        return QMSaveAsChoice{size_t(found - descriptions.begin()), QMFileSpec::QMFileSpecFromPath(fPath)};
    }

private:
    std::string fPath;
};

class QPRTFRoundTripTest : public ProgramWithAlertsTest {
protected:
    TempDir folder;
};

}  // namespace

TEST_F(QPRTFRoundTripTest, ACustomElementComesBackAsItselfThroughSaveAsRTFAndOpen) {
    const fs::path script = folder.Path() / "steel-and-brick.qmx";
    fs::copy_file(Fixture("export/steel-and-brick.qmx"), script);
    QPChildFrame* source = dynamic_cast<QPChildFrame*>(Windows().OpenFile(script.string()) ? Windows().Active() : nullptr);
    ASSERT_NE(source, nullptr);
    QMSPDocument& written = source->GetDocument().GetScriptDocument();
    const QMElement* montage = written.GetScript().GetElementList().FindByName("Montage");
    ASSERT_NE(montage, nullptr);
    const std::vector<std::string> elements = ElementsOf(written);
    ASSERT_NE(std::find(elements.begin(), elements.end(), "Montage"), elements.end());

    const fs::path rtf = folder.Path() / "Steel.rtf";
    QMSaveAsDialogFactory* programSaveAs = QMSaveAsDialogFactory::Instance();
    ChosenRTF chosen(rtf.string());
    QMSaveAsDialogFactory::SetInstance(&chosen);
    EXPECT_TRUE(Frame().DoCommand(QMCommandIDs::kSaveAs));
    QMSaveAsDialogFactory::SetInstance(programSaveAs);
    ASSERT_TRUE(fs::exists(rtf));
    fs::create_directories(QM_BUILD_DIR "/screenshots");
    fs::copy_file(rtf, QM_BUILD_DIR "/screenshots/rtf-round-trip.rtf", fs::copy_options::overwrite_existing);

    AnswerScript answer;
    ASSERT_NE(Windows().OpenFile(rtf.string()), nullptr) << (alerts->alerts.empty() ? "" : alerts->alerts.front());
    EXPECT_TRUE(answer.Asked());
    QPChildFrame* copy = Windows().Active();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    QMSPDocument& read = copy->GetDocument().GetScriptDocument();
    EXPECT_EQ(copy->GetDocument().GetTitle(), "Steel (converted)");
    // RTF has no speeches side by side: the dual-dialogue block (in its
    // General paragraph) comes back as its two cues and speeches in turn.
    std::vector<std::string> expected;
    for (const std::string& element : elements) {
        if (element == "General") expected.insert(expected.end(), {"Character", "Dialogue", "Character", "Dialogue"});
        else expected.push_back(element);
    }
    EXPECT_EQ(ElementsOf(read), expected);
    const QMElement* back = read.GetScript().GetElementList().FindByName("Montage");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetParagraphSpec().GetLeftIndent(), montage->GetParagraphSpec().GetLeftIndent());
    EXPECT_EQ(back->GetParagraphSpec().GetRightIndent(), montage->GetParagraphSpec().GetRightIndent());
    ASSERT_TRUE(WaitFor([&] { return copy->isVisible(); }));
    QTest::qWait(300);
    SaveScreenshot("rtf-round-trip.png");
}
