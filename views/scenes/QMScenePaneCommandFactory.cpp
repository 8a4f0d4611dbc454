/*
 * Turns a command id into an object that can say whether the command is enabled now and can run
 * it. A pane's own factory looks at its extra ids first and then hands the id to the shared table,
 * which greys the script's own commands, builds the pane's commands from two closures, and gives
 * null for an id it does not know. The closures ask the pane at each call, so one object follows
 * later changes of selection or script. They hold the pane by plain pointer or reference, so a
 * command must not outlive its pane.
 */
#include "QMScenePaneCommandFactory.h"

#include <functional>
#include <utility>

#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMCommandIDs.h"
#include "QMCommandImp.h"
#include "QMCommandUIObject.h"
#include "QMDisabledCommand.h"
#include "QMSceneListPane.h"
#include "QMScript.h"
#include "QMScriptCmdHandler.h"

namespace {

// A command of the pane: its enabled state and its work. Running it while
// it is greyed, or without a script, does nothing and counts as handled.
class QMScenePaneCommand : public QMCommandImp {
public:
    using Enabled = std::function<bool()>;
    // Answers whether the command was done (false: the window does it).
    using Work = std::function<bool()>;

    QMScenePaneCommand(QMSceneListPane& pane, Enabled enabled, Work work)
        : fPane(pane), fEnabled(std::move(enabled)), fWork(std::move(work)) {}
    bool IsEnabled() override { return fEnabled(); }
    bool Execute() override {
        // The enabled test runs again here, since the state may have changed after it was last
        // shown. The script test also covers commands whose enabled test is always true, such as
        // the scene colours.
        if (!IsEnabled() || fPane.GetScript() == nullptr) return true;
        return fWork();
    }
    bool UpdateCommandUI(QMCommandUIObject& item) override {
        item.Enable(IsEnabled());
        return true;
    }

private:
    QMSceneListPane& fPane;
    Enabled fEnabled;
    Work fWork;
};

std::shared_ptr<QMCommandImp> Make(QMSceneListPane& pane, QMScenePaneCommand::Enabled enabled,
                                   QMScenePaneCommand::Work work) {
    return std::make_shared<QMScenePaneCommand>(pane, std::move(enabled), std::move(work));
}

}  // namespace

std::shared_ptr<QMCommandImp> QMScenePaneCommandFactory::CreateCommonCommand(int32_t id, QMSceneListPane& pane) {
    namespace ids = QMScenePaneCommands;
    if (ids::IsScriptOnly(id)) return std::make_shared<QMDisabledCommand>();
    QMSceneListPane* p = &pane;
    // Wraps work that returns nothing so that it reports the command as done. The work is captured
    // by value, because the command runs after this function has returned.
    const auto done = [](auto work) {
        return [work] {
            work();
            return true;
        };
    };
    switch (id) {
        case QMCommandIDs::kNewScene:
            return Make(pane, [p] { return p->GetScript() && !p->IsReadOnly(); }, done([p] { p->InsertNewScene(); }));
        // While this is greyed, Execute answers true before the work is reached, so the window is
        // not asked to go on.
        case QMCommandIDs::kInsertNonSpeakingCharacter:
            // The window asks the name and adds the character.
            return Make(pane, [p] { return !p->IsReadOnly() && p->NonSpeakingTarget().IsValid(); }, [] { return false; });
        case QMCommandIDs::kCopy:
            return Make(pane, [p] { return p->HasSelectedText(); }, done([p] {
                            QMScriptCmdHandler(*p->GetScript()).CopyScenes(p->GetSelectedScenes());
                        }));
        case QMCommandIDs::kCut:
        case QMCommandIDs::kErase: {
            const bool cut = id == QMCommandIDs::kCut;
            return Make(pane, [p] { return p->HasSelectedText() && !p->IsReadOnly(); },
                        done([p, cut] { p->RemoveSelectedScenes(cut); }));
        }
        case QMCommandIDs::kPaste:
            return Make(pane, [p] { return !p->IsReadOnly() && IsFormatOnClipboard(QMClipboardFormats::Scenes()); },
                        done([p] { p->Paste(); }));
        case QMCommandIDs::kSelectAll:
            // With at least one item the last index cannot be -1.
            return Make(pane, [p] { return p->ItemCount() > 0 && !p->IsReadOnly(); },
                        done([p] { p->SelectItemRange(0, p->ItemCount() - 1); }));
        default:
            // The colour index is the distance from the first id of the range, so the first id
            // gives 0.
            if (id >= QMCommandIDs::kSceneColorFirst && id <= QMCommandIDs::kSceneColorLast)
                return Make(
                    pane, [] { return true; },
                    done([p, id] { p->SetSelectedColor(id - QMCommandIDs::kSceneColorFirst); }));
            return nullptr;
    }
}

std::shared_ptr<QMCommandImp> QMIndexCardPaneCommandFactory::CreateCommand(int32_t id, QMSceneListPane& pane) {
    // Null for another kind of pane; the id then goes to the shared table.
    auto* cards = dynamic_cast<QMIndexCardPane*>(&pane);
    if (id == QMCommandIDs::kSendToScript && cards != nullptr)
        return Make(pane, [cards] { return cards->CanSendSummariesToScript(); }, [cards] {
            cards->SendSummariesToScript();
            return true;
        });
    return CreateCommonCommand(id, pane);
}

std::shared_ptr<QMCommandImp> QMOutlinePaneCommandFactory::CreateCommand(int32_t id, QMSceneListPane& pane) {
    auto* outline = dynamic_cast<QMOutlinePane*>(&pane);
    // Field 0 means that the id switches no outline field.
    if (const int32_t field = QMOutlinePane::FieldOfCommand(id); field != 0 && outline != nullptr)
        return Make(pane, [] { return true; }, [outline, field] {
            outline->ToggleField(field);
            return true;
        });
    return CreateCommonCommand(id, pane);
}
