#pragma once

// The character report: one character's statistics (speeches, words,
// non-speaking scenes, frequent partner, long speeches), then every scene
// in which the character has a part, with its scene line, the character's
// arc beat and speeches, as the three switches of the preferences ask.

#include <memory>
#include <vector>

#include "QMReportImp.h"
#include "QMStatisticsGetter.h"

class QMCharacterReportPrefs;
class QMScene;

class QMCharacterReport : public QMReportImp {
public:
    QMCharacterReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                      QMCharacterReportPrefs& prefs);

    bool DoStep(int32_t& position) override;
    int32_t GetStepCount() override { return TextLength(); }
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;
    void Run() override;

private:
    void WriteStatistics();
    void WriteAppearances(int32_t& position);
    void WriteSceneHeading(int32_t heading);
    std::string GetArcBeatText(const QMScene& scene);
    int32_t WriteSpeech(int32_t position);
    int32_t HeadingAtOrBefore(int32_t offset);
    QMReportElementWithIndent Walk(int32_t kind) const;

    QMCharacterReportPrefs& fCharPrefs;
    std::string fName;
    std::unique_ptr<QMStatisticsGetter> fCollector;
    int32_t fState = 0;
    int32_t fLastSceneLine = -1;
    int32_t fLastArcBeatScene = -1;
    bool fArcBeatSkipped = false;
    std::vector<int32_t> fHeadings;  // the scenes' heading offsets, in order
};
