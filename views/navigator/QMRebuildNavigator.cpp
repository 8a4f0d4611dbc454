#include "QMRebuildNavigator.h"

#include <array>
#include <string_view>

#include "QMMessage.h"
#include "QMNavigatorContext.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPeriodicActionFactory.h"
#include "QMPeriodicActionInvoker.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMTypedMessages.h"

namespace {

// The change notifications, the buffered name each stands for and its rank.
struct Rule {
    std::string_view observed;
    std::string_view buffered;
    int32_t priority;
    bool scriptOnly;
};
// The text posts "Selection Changed" on every caret move; "Selection Did
// Change" is the same news from a pane.
constexpr std::array<Rule, 6> kRules{{
    {QMNotificationNames::kScriptChanged, QMNotificationNames::kBufferedScriptChanged, 2, true},
    {QMNotificationNames::kTextChanged, QMNotificationNames::kBufferedTextChanged, 2, true},
    {QMNotificationNames::kSelectionDidChange, QMNotificationNames::kBufferedSelectionChange, 1, false},
    {QMNotificationNames::kSelectionChanged, QMNotificationNames::kBufferedSelectionChange, 1, false},
    {QMNotificationNames::kSelectedSceneChanged, QMNotificationNames::kBufferedSelectedSceneChanged, 1, false},
    {QMNotificationNames::kGeneralRefreshNavigator, QMNotificationNames::kBufferedRefreshNavigator, 0, false},
}};
// The rank of a change to the script's text.
constexpr int32_t kScriptChangePriority = 2;
constexpr std::array<std::string_view, 7> kDiscarding{
    QMNotificationNames::kPaneDeactivated,       QMNotificationNames::kPaneActivated,
    QMNotificationNames::kActiveDocumentChanged, QMNotificationNames::kDocumentWindowActivated,
    QMNotificationNames::kDocumentBeingSaved,    QMNotificationNames::kUndoOccurred,
    QMNotificationNames::kDocumentClosed};

}  // namespace

QMRebuildNavigator::QMRebuildNavigator() {
    if (QMPeriodicActionFactory* factory = QMPeriodicActionFactory::Instance())
        fInvoker = factory->CreatePeriodicIdleInvoker(this, kRunsPerSecond);
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (const Rule& rule : kRules) center->AddObserver(this, rule.observed);
    center->AddObserver(this, QMMessageNames::kSelectScriptNote);
    for (std::string_view name : kDiscarding) center->AddObserver(this, name);
}

QMRebuildNavigator::~QMRebuildNavigator() {
    QMNotificationCenter::Instance()->RemoveObserver(this, "");
    fInvoker.reset();
}

bool QMRebuildNavigator::IsCurrentScriptSubject(const void* sender) {
    QMScript* script = QMNavCurrentScript();
    if (script == nullptr || sender == nullptr) return false;
    return sender == script || sender == &script->GetText() || sender == script->NoteSender();
}

void QMRebuildNavigator::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    const void* sender = notification.GetSender();
    for (const Rule& rule : kRules) {
        if (rule.observed != name) continue;
        if (rule.scriptOnly) {
            if (!IsCurrentScriptSubject(sender)) return;
            // The change that follows a note's selection is taken for its
            // echo: it asks for a refresh only, which leaves the chosen note
            // chosen but still shows what changed (an undo that brought a
            // note back).
            if (fSkipNextChange) {
                fSkipNextChange = false;
                Enqueue(std::string(QMNotificationNames::kBufferedRefreshNavigator), sender, 0);
                return;
            }
        }
        Enqueue(std::string(rule.buffered), sender, rule.priority);
        return;
    }
    if (name == QMMessageNames::kSelectScriptNote) {
        fSkipNextChange = true;
        return;
    }
    for (std::string_view discarding : kDiscarding) {
        if (discarding != name) continue;
        // News of a change to the script still waiting is dropped only where
        // the navigator lists the script again itself (an undo, another
        // document or window in front). A pane that comes to the front only
        // reselects, and a save (the writer's, or the recovery copy written
        // in a pause) only commits the navigator's own edits: a scene moved
        // on the cards, then the page view or a save before the next idle
        // run, would leave the navigator listing the script as it was.
        const bool keepsChange = name == QMNotificationNames::kPaneActivated ||
                                 name == QMNotificationNames::kPaneDeactivated ||
                                 name == QMNotificationNames::kDocumentBeingSaved;
        if (!keepsChange || (fPending && fPending->priority < kScriptChangePriority)) fPending.reset();
        return;
    }
}

void QMRebuildNavigator::Enqueue(const std::string& name, const void* sender, int32_t priority) {
    if (fPending && fPending->priority > priority) return;
    fPending = std::make_unique<Entry>(Entry{name, sender, priority});
}

void QMRebuildNavigator::Perform() {
    // A note's selection is echoed by a change at once, if at all: by idle
    // time no echo is due, and the next change is the writer's own (an
    // undo that brings a removed note back).
    fSkipNextChange = false;
    // The message waits until the script has its scenes up to date.
    if (QMScript* script = QMNavCurrentScript(); script != nullptr && script->IsSceneListStale()) return;
    if (!fPending) return;
    const std::unique_ptr<Entry> entry = std::move(fPending);
    const QMGenericMessage message(entry->name, std::string());
    QMNotificationCenter::Instance()->PostMessage(QMNotification(message, entry->sender));
}
