#pragma once

// The project window: a modeless window listing the writer's cloud
// projects (the local copies while signed out) with Open, Delete... and
// Version History..., and a status bar that shows every request's text as
// it is sent and completes. QMTarnbeckDialog is its model; the window
// layer implements the display operations. Held program-wide through its
// factory, which makes at most one window.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMObserver.h"
#include "QMTarnbeckProject.h"

class QMMessage;

class QMTarnbeckDialog : public QMObserver {
public:
    ~QMTarnbeckDialog() override;
    void Notify(const QMNotification& notification) override;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetFocus() = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void EnableOpen(bool on) = 0;
    virtual void EnableDelete(bool on) = 0;
    virtual void EnableVersionHistory(bool on) = 0;
    virtual void EnableProjectList(bool on) = 0;
    virtual void SetProjects(const QMTarnbeckProjectList& projects) = 0;
    virtual std::string GetSelectedProjectName() const = 0;
    virtual int GetSelectedRow() const = 0;

    void UpdateButtons();
    void OnOpen();
    void OnDelete();
    void OnVersionHistory();
    void Refresh();
    void RegisterObservers();
    void UnregisterObservers();

private:
    void OnCommandSent(const std::string& text);
    void OnCommandComplete(const QMMessage& message);
};

// "Projects", "Draft" and "Last Saved" of a project; empty for other keys.
std::string GetProjectColumnText(const std::string& column, const QMTarnbeckProject& project);

class QMTarnbeckDialogFactory : public QMAbstractSingleton<QMTarnbeckDialogFactory> {
public:
    void ShowDialog();
    void CloseDialog();
    QMTarnbeckDialog* GetDialog() const { return fDialog.get(); }
    bool IsDialogVisible() const { return fDialog && fDialog->IsVisible(); }

protected:
    // Null while the program has no such window.
    virtual std::unique_ptr<QMTarnbeckDialog> Create() { return nullptr; }

private:
    std::unique_ptr<QMTarnbeckDialog> fDialog;
};

// Registered while the program has no such window.
class QMNullTarnbeckDialogFactory : public QMTarnbeckDialogFactory {};

// The menu's ways to the window and to signing in or out.
void ShowProjectWindow();
void ToggleProjectWindow();
bool IsProjectWindowItemEnabled();
std::string ShowHideProjectsItemText();
std::string SignInOutItemText();
void SignInOrOut();
