#pragma once

// The project window: a modeless window listing the writer's cloud
// projects (the local copies while signed out) with Open, Delete... and
// Version History..., and a status bar that shows every request's text as
// it is sent and completes. QMTarnbeckDialog is its model: it holds the
// title, the status text and the projects shown, answers which buttons a
// selection allows, and calls the function it was made with after each
// change; the window layer reads it then. Held program-wide through its
// factory, which makes at most one window.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "QMAbstractSingleton.h"
#include "QMObserver.h"
#include "QMTarnbeckProject.h"

class QMMessage;

class QMTarnbeckDialog : public QMObserver {
public:
    // What a selected row (-1: none) allows.
    struct Buttons {
        bool open = false;
        bool deleteProject = false;
        bool versionHistory = false;
        bool projectList = false;
    };

    explicit QMTarnbeckDialog(std::function<void()> changed);
    ~QMTarnbeckDialog() override;
    QMTarnbeckDialog(const QMTarnbeckDialog&) = delete;
    QMTarnbeckDialog& operator=(const QMTarnbeckDialog&) = delete;
    void Notify(const QMNotification& notification) override;

    const std::string& GetTitle() const { return fTitle; }
    const std::string& GetStatus() const { return fStatus; }
    const QMTarnbeckProjectList& GetProjects() const { return fProjects; }
    // Grows each time the list is shown anew (its selection goes then).
    int GetProjectsRevision() const { return fProjectsRevision; }
    Buttons GetButtons(int selectedRow) const;
    // True once after the window was asked to come to the front.
    bool TakeShowRequest() { return std::exchange(fShowRequested, false); }

    // Up to date with the manager: its projects, signed in or out.
    void Update();
    void RequestShow();
    void OnOpen(int row);
    void OnDelete(int row);
    void OnVersionHistory(int row);
    void RegisterObservers();
    void UnregisterObservers();

private:
    void OnCommandSent(const std::string& text);
    void OnCommandComplete(const QMMessage& message);
    void ShowProjects(const QMTarnbeckProjectList& projects);
    const QMTarnbeckProject* Row(int row) const;
    void Changed();

    std::function<void()> fChanged;
    std::string fTitle = "Tarnbeck (Signed Out)";
    std::string fStatus;
    QMTarnbeckProjectList fProjects;
    int fProjectsRevision = 0;
    bool fShowRequested = false;
};

// "Projects", "Draft" and "Last Saved" of a project; empty for other keys.
std::string GetProjectColumnText(const std::string& column, const QMTarnbeckProject& project);

class QMTarnbeckDialogFactory : public QMAbstractSingleton<QMTarnbeckDialogFactory> {
public:
    // Makes the window on first use and brings it up to date; null while
    // the program has no such window.
    QMTarnbeckDialog* ShowDialog();
    void CloseDialog();
    QMTarnbeckDialog* GetDialog() const { return fDialog.get(); }

protected:
    // Null while the program has no such window.
    virtual std::unique_ptr<QMTarnbeckDialog> Create() { return nullptr; }

private:
    std::unique_ptr<QMTarnbeckDialog> fDialog;
};

// Registered while the program has no such window.
class QMNullTarnbeckDialogFactory : public QMTarnbeckDialogFactory {};

// The menu's ways to the window and to signing in or out. Showing the
// window offers to sign in first while the writer has not declined.
void ShowProjectWindow();
bool IsProjectWindowItemEnabled();
std::string SignInOutItemText();
void SignInOrOut();
