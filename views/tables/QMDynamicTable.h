#pragma once

// The model behind every sortable, filterable list of scenes, characters
// or notes: one row per item of the active script, in the order of the
// column the writer sorts by, ascending or reversed. What a row holds and
// how rows compare is its delegate's business; everything that touches
// the window (columns, sort mark, selection, scrolling, row count) is
// asked of the platform half through the pure operations below.
//
// Row index i is the display index: the i-th row from the front when the
// table sorts ascending, from the back when descending.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMDynamicTableDelegate.h"
#include "QMObserver.h"
#include "QMPoint.h"

class QMNotification;
class QMScript;

class QMDynamicTable : public QMObserver {
public:
    static constexpr const char* kDoNotAdd = "DO NOT ADD THIS COLUMN";

    // Takes ownership of the delegate.
    explicit QMDynamicTable(QMDynamicTableDelegate* delegate);
    ~QMDynamicTable() override;
    QMDynamicTable(const QMDynamicTable&) = delete;
    QMDynamicTable& operator=(const QMDynamicTable&) = delete;

    // ---- platform ----
    virtual std::vector<QMDynamicTableColumn> GetColumns(bool byPosition) = 0;
    virtual void RowChanged(int32_t /*row*/) {}
    virtual std::string GetSortColumn() const = 0;
    virtual bool IsShown() const = 0;
    virtual void SetSort(const std::string& key, bool ascending) = 0;
    virtual bool IsSortAscending() const = 0;
    virtual int32_t GetSelectedRow() = 0;
    virtual void AddColumn(const QMDynamicTableColumn& column) = 0;
    virtual void RemoveColumn(const std::string& key) = 0;
    virtual void RemoveAllColumns() = 0;
    virtual void SelectRow(int32_t row) = 0;
    virtual void EnsureRowVisible(int32_t row) = 0;
    virtual void ScrollToLastColumn() = 0;
    virtual void ClearSelection() = 0;
    virtual void SetRowCount(int32_t count) = 0;
    // The item the writer picks from the column chooser; the empty title
    // when nothing was chosen.
    virtual std::string PopUpColumnMenu(const std::vector<QMDynamicTableColumn>& all,
                                        const std::vector<bool>& shown, const QMPoint& point);

    // ---- the model ----
    virtual void RowDoubleClicked(int32_t row, int32_t column);
    virtual void RowClicked(int32_t row, int32_t column);
    virtual QMDynamicTableField GetCell(int32_t row, const std::string& key);
    virtual int32_t FindRowByUniqueId(int32_t id);
    virtual void Rebuild();
    virtual void DataChanged(const std::string& name, const std::string& info);
    virtual void SelectForMessage(const QMNotification& notification);
    virtual void Resort();
    QMDynamicTableFields GetRow(int32_t row) const;
    QMDynamicTableColumn GetColumnAt(int32_t index);
    int32_t GetRowCount() const { return static_cast<int32_t>(fRows.size()); }

    QMDynamicTableDelegate& GetDelegate() const { return *fDelegate; }
    QMScript* GetScript() const { return fScript; }
    bool IsCurrentScript(const QMScript* script) const { return script == fScript; }
    void SetFilterText(const std::string& text);
    std::string GetFilterText() const { return fFilter; }
    // The script of the active document, or none.
    void UpdateCurrentScript();
    void EnsureSceneList();
    bool IsColumnShown(const std::string& key);

    void SetupColumns();
    void RestoreSort();
    void SaveColumnLayout();
    void SaveSort(const std::string& key);
    // The writer moved or resized a column.
    void ColumnsChanged();
    void ShowColumnMenu(const QMPoint& point);
    void ColumnMenuChosen(const std::string& key);

    void Notify(const QMNotification& notification) override;

    // A script to use in place of the active document's (tests, and a
    // window that shows one given script); null goes back to the active
    // document.
    void SetFixedScript(QMScript* script);

protected:
    QMDynamicTableRows& Rows() { return fRows; }

private:
    // The row at the display index; end() past the last.
    QMDynamicTableRows::const_iterator RowAt(int32_t row) const;

    std::shared_ptr<QMDynamicTableDelegate> fDelegate;
    QMDynamicTableRows fRows;
    std::string fFilter;
    QMScript* fScript = nullptr;
    QMScript* fFixedScript = nullptr;
    bool fFixed = false;
    bool fRebuilding = false;
};
