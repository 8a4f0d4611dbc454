#pragma once

// The character table: one row per scene with the scene columns, plus a
// presence column per chosen character (a speaking or non-speaking mark
// when the character is in the scene's cast) and an arc column per chosen
// character (the character's arc beat in the scene). Its columns and sort
// belong to the script and are saved with the document.

#include <functional>
#include <string>
#include <vector>

#include "QMDynamicTableDelegate.h"

class QMScene;

class QMCastListDynamicTableDelegate : public QMDynamicTableDelegate {
public:
    static constexpr const char* kArcSuffix = "'S ARC";
    static constexpr const char* kShowCharacter = "Show Character...";
    static constexpr const char* kShowCharacterArc = "Show Character Arc...";
    static constexpr float kSpeaking = 9;
    static constexpr float kNonSpeaking = 10;

    // Asks the writer for a character (the title names what for); the
    // empty text when cancelled.
    using CharacterPicker = std::function<std::string(const std::string& title)>;
    void SetCharacterPicker(CharacterPicker picker) { fPicker = std::move(picker); }

    bool RebuildColumnsOnDocumentChange() override { return true; }
    void SaveSort(QMScript* script, const std::string& key, bool ascending) override;
    std::string GetSavedSortColumn(QMScript* script) override;
    bool GetSavedSortAscending(QMScript* script) override;
    int32_t GetColumnAlignment(const std::string& key) const override;
    bool IsImageColumn(const std::string& key) const override;
    QMDynamicTableColumn MakeColumn(const std::string& key) override;
    void ColumnRemoved(const std::string& key) override;
    void SaveColumns(QMScript* script, const std::vector<QMDynamicTableColumn>& columns) override;
    std::vector<QMDynamicTableColumn> GetSavedColumns(QMScript* script) override;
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

    bool HasCharacterColumn(const std::string& name, const std::string& suffix) const;
    bool MatchesFilter(const std::string& filter, QMScript& script, const QMScene& scene) const;
    // The same over the scene's row fields, already made.
    bool MatchesFilter(const std::string& filter, const QMScene& scene, const QMDynamicTableFields& fields) const;
    QMDynamicTableField MakeCharacterField(const QMScene& scene, const std::string& key, bool presence) const;
    static std::vector<std::string> GetStandardColumnKeys();
    void AddLeadCharacterColumns(QMScript& script, std::vector<QMDynamicTableColumn>& columns);
    const std::vector<std::string>& GetCharacterColumns() const { return fCharacterColumns; }
    const std::vector<std::string>& GetArcColumns() const { return fArcColumns; }

private:
    std::vector<std::string> fCharacterColumns;
    std::vector<std::string> fArcColumns;
    CharacterPicker fPicker;
};
