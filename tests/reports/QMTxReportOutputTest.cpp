// A report's text output holds the text and formats it in one go at the
// end, joining the formatting of neighbouring stretches: each report, so
// written, must give every character and every paragraph that holds text
// the format it gets when each piece is inserted and formatted as it is
// written. (An empty paragraph shows nothing; inserted piece by piece it
// takes whatever the paragraph split by its return had.)

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QMFontDesc.h"
#include "QMParagraphDesc.h"
#include "QMReportPrefs.h"
#include "QMTabStop.h"
#include "QMTxReportOutput.h"
#include "QMTxText.h"
#include "ReportFixture.h"

namespace {

// The output as it wrote before: every piece into the text at once, in
// the element and tabs in force.
class HeldPieceByPieceOutput : public QMTxReportOutput {
public:
    using QMTxReportOutput::QMTxReportOutput;
    void Insert(const std::string& text) override {
        if (text.empty()) return;
        const int32_t start = InsertRaw(text);
        FormatInserted(start, GetText().GetTextLength(), text.back() == '\r');
    }
};

// Each paragraph's text, indents, alignment and tabs, and each change of
// font along it; of an empty paragraph, nothing.
std::vector<std::string> HeldFormats(QMTxText& text) {
    std::vector<std::string> lines;
    const int32_t length = text.GetTextLength();
    const std::string chars = text.GetText(QMRangeSpec(0, length), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    for (int32_t start = 0; start <= length;) {
        const size_t found = chars.find('\r', size_t(start));
        const int32_t end = found == std::string::npos ? length : static_cast<int32_t>(found);
        if (end == start) {
            lines.emplace_back();
            start = end + 1;
            continue;
        }
        const QMParagraphDesc paragraph = text.GetParagraphFormat(QMRangeSpec(start, start));
        std::ostringstream line;
        line << chars.substr(size_t(start), size_t(end - start)) << " | left " << paragraph.GetLeftIndent()
             << " first " << paragraph.GetFirstIndent() << " right " << paragraph.GetRightIndent() << " align "
             << paragraph.GetAlignment() << " tabs";
        for (const QMTabStop& tab : text.GetTabStops(QMRangeSpec(start, start)))
            line << ' ' << tab.kind << '@' << tab.position;
        std::string font;
        for (int32_t at = start; at < end; ++at) {
            const QMFontDesc desc = text.GetCharFormat(QMRangeSpec(at, at + 1));
            std::ostringstream one;
            one << desc.GetName() << ' ' << desc.GetSize() << ' ' << desc.GetStyle();
            if (one.str() != font) line << " | from " << at - start << ": " << one.str();
            font = one.str();
        }
        lines.push_back(line.str());
        start = end + 1;
    }
    return lines;
}

struct HeldKind {
    const char* name;
    int32_t kind;
};

std::unique_ptr<QMReportPrefs> HeldPrefsOf(int32_t kind) {
    switch (kind) {
    case QMReportKind::kScene: return std::make_unique<QMSceneReportPrefs>();
    case QMReportKind::kLocation: return std::make_unique<QMLocationReportPrefs>();
    case QMReportKind::kCast: return std::make_unique<QMCastReportPrefs>();
    case QMReportKind::kScriptNote: return std::make_unique<QMScriptNoteReportPrefs>();
    case QMReportKind::kCharacter: {
        auto prefs = std::make_unique<QMCharacterReportPrefs>();
        prefs->CharacterName = "ANN";
        return prefs;
    }
    default: return std::make_unique<QMStatisticsReportPrefs>();
    }
}

class HeldReportText : public testing::TestWithParam<HeldKind> {
protected:
    ReportSettings settings;
    ReportScript script;
};

TEST_P(HeldReportText, FormatsEveryParagraphAsWrittenPieceByPiece) {
    script.PutShared();
    const auto write = [&](QMTxReportOutput& output) {
        std::unique_ptr<QMReportPrefs> prefs = HeldPrefsOf(GetParam().kind);
        QMReportImp::CreateReport(GetParam().kind, script.Text(), output, *prefs, "Pilot.qmx")->RunToEnd();
        output.EndReport();
    };
    QMSPDocument held;
    QMTxText& heldText = *held.GetText();
    QMTxReportOutput heldOutput(heldText);
    write(heldOutput);
    QMSPDocument pieces;
    QMTxText& piecesText = *pieces.GetText();
    HeldPieceByPieceOutput piecesOutput(piecesText);
    write(piecesOutput);

    const std::vector<std::string> expected = HeldFormats(piecesText);
    ASSERT_GT(expected.size(), 5u);
    EXPECT_EQ(HeldFormats(heldText), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryTextReport, HeldReportText,
                         testing::Values(HeldKind{"Scene", QMReportKind::kScene}, HeldKind{"Location", QMReportKind::kLocation},
                                         HeldKind{"Character", QMReportKind::kCharacter},
                                         HeldKind{"Cast", QMReportKind::kCast}, HeldKind{"ScriptNote", QMReportKind::kScriptNote},
                                         HeldKind{"Statistics", QMReportKind::kStatistics}),
                         [](const testing::TestParamInfo<HeldKind>& info) { return std::string(info.param.name); });

}  // namespace
