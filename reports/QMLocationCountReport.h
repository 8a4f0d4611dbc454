#pragma once

// The location report: every Scene Heading split into scene intro,
// location and time of day; either listed in script order with pages, or
// grouped three levels deep by the part the sort puts first, each distinct
// heading once with the number of its scenes and its first page.

#include <string>
#include <vector>

#include "QMReportImp.h"

class QMLocationReportPrefs;

struct QMHeadingPart {
    int32_t kind = 0;  // 0 none, 1 scene intro, 2 location, 3 time of day
    std::string text;
};

struct QMLocationEntry {
    QMHeadingPart first, second, third;
    int32_t offset = 0;
    std::string GetPartOfKind(int32_t kind) const;
};

class QMLocationCountReport : public QMReportImp {
public:
    QMLocationCountReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                          QMLocationReportPrefs& prefs);

    bool DoStep(int32_t& offset) override;
    int32_t GetStepCount() override { return TextLength(); }
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

private:
    void CollectHeadings(int32_t& offset);
    void WriteReport();
    void WriteScriptOrder();
    void SortEntries();
    void WriteGrouped();
    std::string Page(int32_t offset) const;

    QMLocationReportPrefs& fLocationPrefs;
    std::vector<QMLocationEntry> fEntries;
    bool fFirstSearch = true;
    std::string fIntroSeparator, fTimeSeparator;
};
