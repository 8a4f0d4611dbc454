#pragma once

// The script note report: one block per script note (name and type, scene
// and page, the dates, the note's text), in script order or sorted, with
// note types left out and columns hidden as the preferences ask. A hidden
// column still writes its separator.

#include <vector>

#include "QMReportImp.h"

class QMScriptNote;
class QMScriptNoteReportPrefs;

class QMScriptNoteReport : public QMReportImp {
public:
    QMScriptNoteReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                       QMScriptNoteReportPrefs& prefs);

    bool DoStep(int32_t& done) override;
    int32_t GetStepCount() override { return TextLength(); }
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

    // The column names, as the preferences hide them.
    static const std::vector<std::string>& ColumnNames();
    static const std::vector<std::string>& SortChoices();

private:
    void Collect();
    void WriteNote(const QMScriptNote& note);

    QMScriptNoteReportPrefs& fNotePrefs;
    std::vector<const QMScriptNote*> fNotes;
};
