#pragma once

// Keeps one dynamic table current: owns it, listens to the program's named
// notifications and turns each into a table operation (rebuild, update
// one row, move the selection, apply the filter text).

#include <memory>

#include "QMDynamicTable.h"
#include "QMObserver.h"

class QMBaseDynamic {
public:
    virtual ~QMBaseDynamic() = default;
    virtual void Refresh() = 0;
    virtual QMDynamicTable& GetTable() = 0;
};

class QMDynamic : public QMObserver, public QMBaseDynamic {
public:
    // Takes ownership of the table, or shares it with the window that
    // shows it.
    explicit QMDynamic(QMDynamicTable* table);
    explicit QMDynamic(std::shared_ptr<QMDynamicTable> table);
    ~QMDynamic() override;
    QMDynamic(const QMDynamic&) = delete;
    QMDynamic& operator=(const QMDynamic&) = delete;

    // Rebuilds every row, then selects what the active pane shows.
    void Refresh() override;
    QMDynamicTable& GetTable() override { return *fTable; }
    void RefreshScenes();
    void SelectFromActivePane();
    void Notify(const QMNotification& notification) override;

private:
    std::shared_ptr<QMDynamicTable> fTable;
};
