#pragma once

// The scene report: every scene with its number, heading, first page and
// length, then its characters with how often each speaks (a character's
// first scene in bold italics); then the longest and the shortest scene
// and the page of the last one. Script order, by heading or by length.

#include <set>
#include <string>
#include <vector>

#include "QMReportImp.h"

class QMSceneReportPrefs;

struct QMSceneCastItem {
    std::string name;
    int32_t count = 0;
    bool first = false;
};

struct QMSceneReportEntry {
    std::string heading;
    std::string number;
    double pages = -1.0;
    std::string length;
    std::string page;
    std::vector<QMSceneCastItem> cast;
};

class QMSceneReport : public QMReportImp {
public:
    QMSceneReport(const std::string& title, QMSPText& source, QMReportOutput& output, QMSceneReportPrefs& prefs);

    bool DoStep(int32_t& done) override;
    int32_t GetStepCount() override;
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

private:
    void CollectPrelude();
    void CollectScene(int32_t index);
    void CountCharacters(int32_t from, int32_t to);
    void FindLongestAndShortest();
    void ComputeColumnWidths();
    std::vector<std::pair<int32_t, int32_t>> Tabs(const QMReportElementWithIndent& e) const;
    void WriteColumnHeadings();
    void WriteBody();
    void WriteEntry(const QMSceneReportEntry& entry);
    void WriteHeader();
    void SortEntries();
    std::string HeadingsLine() const;

    QMSceneReportPrefs& fScenePrefs;
    QMSceneReportEntry fLongest, fShortest;
    int32_t fLengthWidth = 0, fHeadingWidth = 0, fNumberWidth = 0, fPageWidth = 0;
    QMReportElementWithIndent fE2, fE5, fE7First, fE7Other, fE8;
    std::vector<QMSceneReportEntry> fEntries;
    std::set<std::string> fSeen;
    std::vector<int32_t> fOmittedMarkers;  // offsets of the omitted-scene markers, in order  // every name listed so far, in capitals
};
