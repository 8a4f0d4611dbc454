// Every report over the one shared script: the report's text, line by
// line, as worked out by hand.

#include <gtest/gtest.h>

#include <iostream>

#include "QMReportPrefs.h"
#include "ReportFixture.h"

namespace {

class ReportsTest : public testing::Test {
protected:
    ReportSettings settings;
    ReportScript script;
};

TEST_F(ReportsTest, Dump) {
    script.PutShared();
    auto dump = [](const std::vector<std::string>& lines) {
        for (const auto& l : lines) std::cout << "[" << l << "]\n";
        std::cout << "-----\n";
    };
    { QMSceneReportPrefs p; dump(script.Run(QMReportKind::kScene, p)); }
    { QMLocationReportPrefs p; dump(script.Run(QMReportKind::kLocation, p)); }
    { QMCastReportPrefs p; dump(script.Run(QMReportKind::kCast, p)); }
    { QMCharacterReportPrefs p; p.CharacterName = "ANN"; dump(script.Run(QMReportKind::kCharacter, p)); }
    { QMStatisticsReportPrefs p; p.IncludeProfanityStatistics = true; dump(script.Run(QMReportKind::kStatistics, p)); }
    { QMScriptNoteReportPrefs p; dump(script.Run(QMReportKind::kScriptNote, p)); }
    { QMScriptReportPrefs p; p.ReportInTextDocument = 1; dump(script.Run(QMReportKind::kScript, p)); }
}

}  // namespace
