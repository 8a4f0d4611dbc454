/*
 * Builds the commands of a script pane. QMAddScriptPaneCommands fills the tables with makers; a
 * maker runs later with a command identifier and a pane, finds the script text or display-mode
 * face behind that pane, and returns a command bound to it. A pane without the needed face gets an
 * empty QMCommand. Bookmark and scene commands pass through a short-lived
 * QMScriptPaneCommandHandler, while views act on the pane itself.
 */
#include "QMScriptPaneCommands.h"

#include <functional>
#include <utility>

#include "QMChangeDisplayModeCommand.h"
#include "QMCommand.h"
#include "QMCommandIDs.h"
#include "QMCommandTable.h"
#include "QMCommandUIObject.h"
#include "QMDualDialogueEdits.h"
#include "QMSPTxTextBase.h"
#include "QMScriptPaneCommandHandler.h"
#include "QMTextPane.h"

namespace {

// One operation of the pane's bookmark and scene handler; always enabled.
class PaneHandlerCommand : public QMCommandImp {
public:
    PaneHandlerCommand(QMSPText& text, std::function<void(QMScriptPaneCommandHandler&)> run)
        : fText(text), fRun(std::move(run)) {}
    bool Execute() override {
        // The handler keeps nothing but the text reference, so a new one for each run loses no
        // state.
        QMScriptPaneCommandHandler handler(fText);
        fRun(handler);
        return true;
    }
    bool UpdateCommandUI(QMCommandUIObject& item) override {
        item.Enable(true);
        return true;
    }

private:
    QMSPText& fText;
    std::function<void(QMScriptPaneCommandHandler&)> fRun;
};

// Turns an operation into a maker. The operation and the identifier are captured by value, because
// the command outlives the call that makes it; the text is held by reference and must outlive the
// command.
QMCommandTable::Maker HandlerMaker(std::function<void(QMScriptPaneCommandHandler&, int32_t)> run) {
    return [run](int32_t id, QMTextPane* pane) {
        QMSPText* text = QMScriptTextOfPane(pane);
        if (text == nullptr) return QMCommand();
        return QMCommand(new PaneHandlerCommand(*text, [run, id](QMScriptPaneCommandHandler& h) { run(h, id); }));
    };
}

template <class Command>
QMCommandTable::Maker ViewMaker(QMDisplayMode mode) {
    return [mode](int32_t, QMTextPane* pane) {
        auto* modes = dynamic_cast<QMDisplayModePane*>(pane);
        // Tried second so that it wins: a pane that offers a separate display-mode face is driven
        // through that one even if it has the interface itself. A null pane fails both casts.
        if (auto* source = dynamic_cast<QMDisplayModePaneSource*>(pane)) modes = &source->GetDisplayModePane();
        return modes ? QMCommand(new Command(*modes, mode)) : QMCommand();
    };
}

// Both tables get the same three identifiers; `switches` chooses between commands that change the
// mode and greyed ones that only show it.
void AddViews(QMCommandTable& table, bool switches) {
    const std::pair<int32_t, QMDisplayMode> views[] = {{QMCommandIDs::kPageView, QMDisplayMode::kPage},
                                                       {QMCommandIDs::kSpeedView, QMDisplayMode::kSpeed},
                                                       {QMCommandIDs::kNormalView, QMDisplayMode::kNormal}};
    for (const auto& [id, mode] : views)
        table.Add(id, switches ? ViewMaker<QMChangeDisplayModeCommand>(mode)
                               : ViewMaker<QMDisabledChangeDisplayModeCommand>(mode));
}

}  // namespace

// The toggle answers -1 when it changed nothing, which is reported as false, as is a pane without
// a script.
bool QMToggleDualDialogueCommand::Execute() { return fText != nullptr && QMToggleDualDialogue(*fText) != -1; }

bool QMToggleDualDialogueCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(true);
    return true;
}

QMSPText* QMScriptTextOfPane(QMTextPane* pane) {
    // The cast of a null or different text interface gives null, so callers need only test the
    // result.
    auto* text = pane ? dynamic_cast<QMSPTxText*>(pane->GetTextInterface()) : nullptr;
    return text ? text->GetOwner() : nullptr;
}

void QMAddScriptPaneCommands(QMCommandTable& table, QMCommandTable& readOnlyTable) {
    table.Add(QMCommandIDs::kDualDialogue, [](int32_t, QMTextPane* pane) {
        // Unlike the handler commands, this one is made even without a script text; its Execute
        // tests for null.
        return QMCommand(new QMToggleDualDialogueCommand(QMScriptTextOfPane(pane)));
    });
    table.Add(QMCommandIDs::kNextBookmark, HandlerMaker([](auto& h, int32_t) { h.GoToBookmark(true); }));
    table.Add(QMCommandIDs::kPreviousBookmark, HandlerMaker([](auto& h, int32_t) { h.GoToBookmark(false); }));
    // The identifier's distance from the first one is the bookmark's index: kFirstBookmark + 2
    // goes to the third bookmark.
    table.AddRange(QMCommandIDs::kFirstBookmark, QMCommandIDs::kLastBookmark,
                   HandlerMaker([](auto& h, int32_t id) { h.GoToBookmark(true, id - QMCommandIDs::kFirstBookmark); }));
    table.Add(QMCommandIDs::kNewBookmark, HandlerMaker([](auto& h, int32_t) { h.NewBookmark(); }));
    table.Add(QMCommandIDs::kSelectScene, HandlerMaker([](auto& h, int32_t) { h.SelectCurrentScene(); }));
    AddViews(table, true);
    AddViews(readOnlyTable, false);
}
