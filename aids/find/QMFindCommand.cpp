/*
 * Builds the commands for stepping through revisions and script notes, for the bookmarks dialog
 * and for the find window. The table functions at the end register a maker for each command
 * identifier; a maker wraps the pane in a text display and gives it to the command together with a
 * finder. Executing a step command hands display and direction to that finder, which does the
 * searching. The find window commands need no pane and reach their window through QMFindDialog.
 */
#include "QMFindCommand.h"

#include <utility>

#include "QMCommand.h"
#include "QMCommandIDs.h"
#include "QMCommandTable.h"
#include "QMCommandUIObject.h"
#include "QMEditBookmarksDialog.h"
#include "QMEditBookmarksDialogFactory.h"
#include "QMFindDialog.h"
#include "QMFinders.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMScrollable.h"
#include "QMTextDisplay.h"
#include "QMTextPane.h"

namespace {

class PaneTextDisplay : public QMTextDisplay {
public:
    explicit PaneTextDisplay(QMTextPane& pane) : fPane(pane) {}
    void Activate() override {}
    QMTextInterface* GetTextInterface() override { return fPane.GetTextInterface(); }
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override { fPane.SelectRange(range, redraw); }
    void SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) override {
        fPane.SelectRange(range, QMRedraw::kYes);
        QMScrollable* scrollable = fPane.GetScrollable();
        // The range was selected first because this scroll names the selection, not the range
        // itself. A pane without a scrollable, or any other mode, falls back to the pane's own
        // scrolling.
        if (mode == kShowInThirds && scrollable) {
            scrollable->ScrollRangeIntoView(QMScrollMode::kWithMargins, QMProgramRangeSpecs::Selection());
        } else {
            fPane.ScrollToSelection();
        }
    }

private:
    QMTextPane& fPane;
};

// A text window that is a display itself, lent to a command: the finders
// select and show through the window (its own scrolling and redrawing).
class PaneDisplayOf : public QMTextDisplay {
public:
    explicit PaneDisplayOf(QMTextDisplay& display) : fDisplay(display) {}
    void Activate() override { fDisplay.Activate(); }
    QMTextInterface* GetTextInterface() override { return fDisplay.GetTextInterface(); }
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override { fDisplay.SelectRange(range, redraw); }
    void SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) override {
        fDisplay.SelectRangeAndShow(mode, range);
    }
    // Passes on the window's identity, so code that compares senders sees the window and not this
    // wrapper.
    const void* AsSender() const override { return fDisplay.AsSender(); }

private:
    QMTextDisplay& fDisplay;
};

// Bookmarks...: the bookmarks dialog on the pane's script.
class EditBookmarksCommand : public QMCommandImp {
public:
    explicit EditBookmarksCommand(QMTextPane& pane) : fDisplay(pane) {}
    bool Execute() override {
        QMEditBookmarksDialogFactory* factory = QMEditBookmarksDialogFactory::Instance();
        // The dialog works on the display inside this command, so it is run and destroyed before
        // Execute returns. Without a factory or a dialog nothing opens, and the command still
        // reports itself as handled.
        const std::unique_ptr<QMEditBookmarksDialog> dialog(factory ? factory->CreateEditBookmarksDialog(fDisplay)
                                                                    : nullptr);
        if (dialog) dialog->Run();
        return true;
    }
    bool UpdateCommandUI(QMCommandUIObject& item) override {
        item.Enable(fDisplay.GetTextInterface() != nullptr);
        return true;
    }

private:
    PaneTextDisplay fDisplay;
};

}  // namespace

QMFindCommand::QMFindCommand(std::unique_ptr<QMTextDisplay> display, QMDirection direction,
                             std::unique_ptr<QMFinder> finder)
    : fDisplay(std::move(display)), fDirection(direction), fFinder(std::move(finder)) {}

QMFindCommand::~QMFindCommand() = default;

bool QMFindCommand::Execute() {
    if (fFinder) fFinder->FindNext(fDirection, fDisplay.get(), {});
    return true;
}

bool QMFindCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(true);
    return true;
}

bool QMFindReplaceCommand::Execute() {
    // -1 stands for an identifier that has no tab. It is checked before QMFindDialog::Get is
    // called, so a foreign identifier does not cause the window to be made.
    int32_t tab = -1;
    if (fCommandID == QMCommandIDs::kFind) tab = QMFindDialog::kFindReplaceTab;
    if (fCommandID == QMCommandIDs::kGoTo) tab = QMFindDialog::kGotoTab;
    QMFindDialog* window = tab >= 0 ? QMFindDialog::Get() : nullptr;
    if (!window) return false;
    window->ShowPage(tab);
    return true;
}

bool QMFindReplaceCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(true);
    return true;
}

// The returned display refers to the pane and does not own it, so the pane must outlive the
// display and the command that holds it.
std::unique_ptr<QMTextDisplay> QMMakePaneTextDisplay(QMTextPane& pane) {
    // A text window is its own display; another pane is shown through one.
    if (auto* display = dynamic_cast<QMTextDisplay*>(&pane)) return std::make_unique<PaneDisplayOf>(*display);
    return std::make_unique<PaneTextDisplay>(pane);
}

void QMAddFindCommands(QMCommandTable& table) {
    for (const auto& step : {std::pair{QMCommandIDs::kNextRevision, QMDirection::kForward},
                             std::pair{QMCommandIDs::kPreviousRevision, QMDirection::kBackward}}) {
        // Copied so that the lambda can hold it by value: the list being looped over is gone by
        // the time the table calls the maker, and a reference into it would dangle.
        const QMDirection direction = step.second;
        table.Add(step.first, [direction](int32_t, QMTextPane* pane) {
            return QMCommand(new QMFindCommand(pane ? QMMakePaneTextDisplay(*pane) : nullptr, direction,
                                               std::make_unique<QMRevisionFinder>()));
        });
    }
    for (const auto& step : {std::pair{QMCommandIDs::kNextScriptNote, QMDirection::kForward},
                             std::pair{QMCommandIDs::kPreviousScriptNote, QMDirection::kBackward}}) {
        const QMDirection direction = step.second;
        table.Add(step.first, [direction](int32_t, QMTextPane* pane) {
            return QMCommand(new QMFindCommand(pane ? QMMakePaneTextDisplay(*pane) : nullptr, direction,
                                               std::make_unique<QMScriptNoteFinder>()));
        });
    }
    // Needs a pane, since the dialog works on that pane's script; without one the maker returns an
    // empty command, while the step commands above are still made with a null display.
    table.Add(QMCommandIDs::kBookmarks, [](int32_t, QMTextPane* pane) {
        return pane ? QMCommand(new EditBookmarksCommand(*pane)) : QMCommand();
    });
}

void QMAddFindWindowCommands(QMCommandTable& table) {
    for (const int32_t id : {QMCommandIDs::kFind, QMCommandIDs::kGoTo})
        table.Add(id, [](int32_t commandID, QMTextPane*) { return QMCommand(new QMFindReplaceCommand(commandID)); });
}
