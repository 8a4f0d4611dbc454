#pragma once

// The window halves of the navigator's three lower panes: the scene
// properties of the Scenes tab, the script note of the ScriptNotes tab and
// the scene cast of the Characters tab. Each is a widget that answers its
// core controller's field operations. A title or name applies when its
// field loses the keyboard focus, a colour or type as soon as it is chosen,
// a summary, arc beat or note text when its editor loses the focus; Escape
// in any of them hides the navigator.

#include <QWidget>

#include <memory>

#include "QMNavCastListController.h"
#include "QMNavScenePropertiesController.h"
#include "QMNavScriptNoteController.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

// Watches a pane's fields: tells the navigator when one takes or loses
// the keyboard focus, commits on leaving, and hides the navigator on Escape.
class QPNavFieldWatcher : public QObject {
public:
    QPNavFieldWatcher(QObject* parent, QMNavBottomPaneController& pane);
    void Watch(QWidget* field);
    // A pane that goes takes its watchers first: the field that has the
    // keyboard loses it while the pane is taken apart, and a pane half
    // gone cannot take its edits.
    static void StopWatching(QWidget& pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMNavBottomPaneController& fPane;
};

class QPNavScenePropertiesPane : public QWidget, public QMNavScenePropertiesController {
public:
    explicit QPNavScenePropertiesPane(QWidget* parent);
    ~QPNavScenePropertiesPane() override { QPNavFieldWatcher::StopWatching(*this); }

    std::string GetTitleText() override;
    void SetTitleText(const std::string& text) override;
    int32_t GetColorIndex() override;
    void SetColorIndex(int32_t index) override;
    std::string GetSummaryText() override;
    void SetSummaryText(const std::string& text) override;
    void SetTitleEnabled(bool enabled) override;
    void SetHeadingEnabled(bool enabled) override;
    void SetSummaryEnabled(bool enabled) override;
    void SetColorEnabled(bool enabled) override;
    void SetHeadingText(const std::string& text) override;
    void MoveFocus(bool backwards) override;

    QLineEdit& Title() const { return *fTitle; }
    QPlainTextEdit& Summary() const { return *fSummary; }
    QComboBox& Colors() const { return *fColor; }
    QLabel& Heading() const { return *fHeading; }

private:
    void FillColors();

    QLabel* fHeading = nullptr;
    QLineEdit* fTitle = nullptr;
    QComboBox* fColor = nullptr;
    QPlainTextEdit* fSummary = nullptr;
    bool fFilling = false;
};

// Shows what its controller works out, each time the controller says it
// changed.
class QPNavCastListPane : public QWidget, public QMNavCastListController {
public:
    explicit QPNavCastListPane(QWidget* parent);
    ~QPNavCastListPane() override;

    void MoveFocus(bool backwards) override;

    QListWidget& Cast() const { return *fCast; }
    QPlainTextEdit& Arc() const { return *fArc; }

private:
    void NameEdited(QListWidgetItem* item);
    // Brings the fields to what the controller shows.
    void ShowState();
    void BeginNameEdit(const std::string& name);

    std::unique_ptr<QMObserver> fShownChanges;
    int64_t fFilled = -1;

    QLabel* fHeading = nullptr;
    QListWidget* fCast = nullptr;
    QPushButton* fAdd = nullptr;
    QPushButton* fRemove = nullptr;
    QPlainTextEdit* fArc = nullptr;
    bool fFilling = false;
};

class QPNavScriptNotePane : public QWidget, public QMNavScriptNoteController {
public:
    explicit QPNavScriptNotePane(QWidget* parent);
    ~QPNavScriptNotePane() override { QPNavFieldWatcher::StopWatching(*this); }

    void SetNameText(const std::string& text) override;
    std::string GetNameText() override;
    void SetColorIndex(int32_t index) override;
    int32_t GetColorIndex() override;
    void SetNoteText(const std::string& text) override;
    std::string GetNoteText() override;
    void SetTypeText(const std::string& type) override;
    std::string GetTypeText() override;
    void FillTypeList(const std::vector<std::string>& types) override;
    void SetFieldsEnabled(bool enabled) override;
    void FocusNoteText() override;
    std::optional<std::string> AskNewTypeName() override;
    void MoveFocus(bool backwards) override;

    QLineEdit& Name() const { return *fName; }
    QPlainTextEdit& Text() const { return *fText; }
    QComboBox& Types() const { return *fType; }

private:
    QLineEdit* fName = nullptr;
    QComboBox* fColor = nullptr;
    QComboBox* fType = nullptr;
    QPlainTextEdit* fText = nullptr;
    std::vector<std::string> fTypes;
    bool fFilling = false;
};
