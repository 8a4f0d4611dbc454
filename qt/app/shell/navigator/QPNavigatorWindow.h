#pragma once

// The navigator's window: a floating palette titled "Navigator" with a
// search strip on top (the tab buttons "Scenes", "ScriptNotes" and
// "Characters", the column chooser button and the "Filter by..." field)
// over a splitter whose upper row holds the tab's table and whose lower
// row holds the tab's pane. Switching tabs builds a fresh table and pane;
// the old table keeps its columns and sort. The palette's frame is kept
// under "NSWindow Frame Navigator". A click on a scene row moves the
// script's caret to the scene's heading; the notes tab has a strip of
// buttons under its table that add, remove and place notes.

#include <memory>
#include <string>

#include <QPointer>
#include <QTimer>

#include "QMNavigatorWindow.h"
#include "QMNavigatorWindowFactory.h"
#include "QPFloatingPalette.h"
#include "QPNavigatorTabRing.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QWidget;
class QPDynamicTable;

class QPNavigatorWindow : public QMNavigatorWindow, public QPFloatingPaletteInterface {
public:
    static constexpr const char* kFramePref = "NSWindow Frame Navigator";
    static constexpr QMRect kDefaultFrame{660, 149, 359, 636};

    QPNavigatorWindow();
    ~QPNavigatorWindow() override;

    // QMNavigatorWindow
    void Show() override;
    QMFloatingPaletteImp& GetImp() override;
    QMRect& GetDefaultFrame(QMRect& out) override;
    // The navigator's handling, then the notes strip when it is due.
    void Notify(const QMNotification& notification) override;

    // Builds the tab's list and lower pane in place of the current ones; any
    // name but "Scenes" and "ScriptNotes" is "Characters".
    void SetTab(const std::string& name);
    // The notes strip's buttons for the selected note.
    void UpdateListControls();
    void UpdateTabButtons();

    // QPFloatingPaletteInterface
    void OnPaletteSize(int32_t width, int32_t height) override;
    void OnPaletteLayout() override {}
    void OnPaletteMove() override;
    void OnPaletteClose() override { Hide(); }
    void OnPaletteDeactivate() override;
    QWidget* GetPaletteWindow() override;

    QPFloatingPaletteImp* GetPalette() const { return fPalette; }
    QWidget* GetContents() const { return fContents; }
    QLineEdit& Filter() const { return *fFilter; }
    QPDynamicTable* GetTable() const { return fTable.get(); }
    QWidget* GetPaneWidget() const;

private:
    void StoreFrame();
    // Hands the list and pane shown now to the navigator.
    void HandContents(const std::string& tab);
    int32_t SplitterPosition() const;
    void FocusAfterTabSwitch(const std::string& tab);
    void BuildNoteStrip(QWidget* parent);
    // The windows of the Tab-key ring for the open tab.
    QPNavigatorRing RingSlots() const;

    QWidget* fContents = nullptr;
    QPointer<QPFloatingPaletteImp> fPalette;
    QPushButton* fTabButtons[3] = {};
    QToolButton* fColumns = nullptr;
    QLineEdit* fFilter = nullptr;
    QSplitter* fSplitter = nullptr;
    QWidget* fTop = nullptr;
    QWidget* fBottom = nullptr;
    QWidget* fNoteStrip = nullptr;
    QPushButton* fNewNote = nullptr;
    QPushButton* fNewGeneralNote = nullptr;
    QPushButton* fRemoveNote = nullptr;
    QCheckBox* fInScript = nullptr;
    QTimer fFilterDelay;
    std::string fFilterText;
    std::shared_ptr<QMDynamic> fList;
    // The view of fList's table; it goes first.
    std::unique_ptr<QPDynamicTable> fTable;
    std::shared_ptr<QMNavBottomPaneController> fPane;
    std::unique_ptr<QMObserver> fSceneFollower;
    std::unique_ptr<QMObserver> fTabRequests;
    std::unique_ptr<QPNavigatorTabRing> fTabRing;
};

class QPNavigatorWindowFactory : public QMNavigatorWindowFactory {
public:
    QMNavigatorWindow* CreateNavigatorWindow() override { return new QPNavigatorWindow; }
};
