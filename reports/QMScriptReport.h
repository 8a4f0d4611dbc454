#pragma once

// The script report: the paragraphs of the chosen elements copied into a
// new document, either a script document (each paragraph keeps its
// element and scene number) or a text document (one style, blank lines
// for each paragraph's space before).

#include "QMReportImp.h"

class QMScriptReportPrefs;

class QMScriptReport : public QMReportImp {
public:
    QMScriptReport(const std::string& title, QMSPText& source, QMReportOutput& output, QMScriptReportPrefs& prefs);

    bool DoStep(int32_t& position) override;
    int32_t GetStepCount() override { return TextLength(); }
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

private:
    bool IsIncluded(int32_t offset);
    int32_t LinesOfSpaceBefore(int32_t offset);
    // The scene number of the scene heading at the offset; empty for
    // another paragraph or when the script is not numbered.
    std::string SceneNumberOf(int32_t offset, bool numbered);

    QMScriptReportPrefs& fScriptPrefs;
};
