#pragma once

// The cast report: one line per character with up to four counts (total
// dialogues, speaking scenes, non-speaking scenes, total scenes), in the
// chosen order.

#include <set>
#include <string>
#include <vector>

#include "QMReportImp.h"

class QMCastReportPrefs;

struct QMCastMember {
    std::string Name;
    int32_t Speeches = 0;
    std::set<int32_t> SpeakingScenes;
    std::set<int32_t> Scenes;
};

class QMCastReport : public QMReportImp {
public:
    QMCastReport(const std::string& title, QMSPText& source, QMReportOutput& output, QMCastReportPrefs& prefs);

    bool DoStep(int32_t& position) override;
    int32_t GetStepCount() override { return TextLength(); }
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

private:
    struct Column {
        bool shown;
        int32_t line1, line2;  // heading keys
        int32_t width = 0;
    };
    void CollectParagraphs(int32_t& position);
    QMCastMember* FindOrAddMember(const std::string& name);
    void WriteReport();
    void ComputeColumnWidths();
    std::vector<std::pair<int32_t, int32_t>> Tabs() const;
    std::string HeadingLine1() const;
    std::string HeadingLine2() const;
    void SortMembers();

    QMCastReportPrefs& fCastPrefs;
    int32_t fCurrentScene = 0;
    std::vector<QMCastMember> fMembers;
    std::vector<Column> fColumns;  // total dialogues, speaking, non-speaking, total scenes
    int32_t fNameWidth = 0;
};
