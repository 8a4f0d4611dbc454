#pragma once

// A floating window that shows the active script's scenes, characters and
// script notes as dynamic tables, one tab each, with a filter field above
// them. Clicking a scene row selects the scene's heading in the active
// script pane; a double click also brings the pane to the front. The
// tables follow edits of the script once typing pauses.

#include <memory>

#include <QTimer>
#include <QWidget>

#include "QMObserver.h"

class QLineEdit;
class QTabWidget;
class QMDynamic;

class QPDynamicTablesWindow : public QWidget, public QMObserver {
public:
    explicit QPDynamicTablesWindow(QWidget* parent = nullptr);
    ~QPDynamicTablesWindow() override;

    // Shows the window, or hides it when it is shown.
    void Toggle();
    void Notify(const QMNotification& notification) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowTab(int index);
    void SelectScene(int32_t index, bool activate);

    QTabWidget* fTabs = nullptr;
    QLineEdit* fFilter = nullptr;
    QTimer fFilterDelay;
    std::unique_ptr<QMDynamic> fDynamic;
    bool fPlaced = false;
};
