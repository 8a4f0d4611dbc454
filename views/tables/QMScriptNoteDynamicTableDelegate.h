#pragma once

// The script note list: one row per note of the script, with its order
// in the script, colour, name, type, page, scene number, dates and whether
// it is placed in the script. Hidden fields ("UniqueId" and the dates in
// ISO form) serve sorting and lookup. Sort and columns are user
// preferences under "ScriptNoteDynamic".

#include "QMDynamicTableDelegate.h"

class QMScriptNote;

class QMScriptNoteDynamicTableDelegate : public QMDynamicUserPrefsTableDelegate {
public:
    static constexpr float kInScript = 8;

    int32_t GetColumnAlignment(const std::string& key) const override;
    bool IsImageColumn(const std::string& key) const override { return key == "Color" || key == "In Script"; }
    int32_t UpdateRowForMessage(const std::string& name, QMDynamicTableRows& rows, const std::string& info,
                                QMScript* script, QMDynamicTable& table) override;
    std::vector<QMDynamicTableColumn> GetAllColumns() override;
    std::vector<QMDynamicTableColumn> GetDefaultColumns(QMScript* script) override;
    bool LessThan(const QMDynamicTableFields& other, const QMDynamicTableFields& row,
                  const std::string& key) const override;
    int32_t GetRowCount(QMScript* script) override;
    QMDynamicTableFields MakeRow(int32_t index, QMScript* script, QMDynamicTable& table) override;
    void OnDoubleClick(const QMDynamicTableFields& fields, const QMDynamicTableColumn& column) override;
    void OnClick(const QMDynamicTableFields& fields, const QMDynamicTableColumn& column) override;
    int32_t GetRowForMessage(const QMDynamicTableRows& rows, const QMNotification& notification,
                             QMDynamicTable& table) override;
    std::string GetPrefsName() const override { return "ScriptNoteDynamic"; }

    static bool MatchesFilter(const std::string& filter, int32_t number, const QMScriptNote& note);
    // Empty for a null note.
    static QMDynamicTableFields MakeNoteFields(const QMScriptNote* note);
};
