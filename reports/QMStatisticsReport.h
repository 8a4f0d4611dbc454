#pragma once

// The statistics report: word and paragraph totals, the paragraphs and
// word share of every element, and as chosen the character, scene and
// strong-language statistics of a QMStatisticsGetter run ahead of it.

#include <memory>

#include "QMReportImp.h"
#include "QMStatisticsGetter.h"

class QMStatisticsReportPrefs;

class QMStatisticsReport : public QMReportImp {
public:
    QMStatisticsReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                       QMStatisticsReportPrefs& prefs);

    bool DoStep(int32_t& done) override;
    int32_t GetStepCount() override { return 3; }
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;
    void Run() override;
    QMStatisticsGetter& GetCollector() { return *fCollector; }

private:
    void WriteBody();

    QMStatisticsReportPrefs& fStatPrefs;
    std::unique_ptr<QMStatisticsGetter> fCollector;
};
