#include "QMAutoCastList.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "QMDocumentNotifications.h"
#include "QMMessage.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPeriodicActionFactory.h"
#include "QMPeriodicActionInvoker.h"
#include "QMRangeSpec.h"
#include "QMSPParagraph.h"
#include "QMSPTxTextBase.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMStringUtilities.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

namespace Notes = QMNotificationNames;
constexpr int32_t kCastList = 12;
constexpr int32_t kCastListAction = 16;

// The offset a message names in its info; -1 for none.
int32_t OffsetOf(const QMNotification& notification) {
    const std::string info = notification.GetMessage() ? notification.GetMessage()->GetInfo() : std::string();
    if (info.empty() || info.find_first_not_of("0123456789") != std::string::npos || info.size() > 9) return -1;
    return std::stoi(info);
}

}  // namespace

QMAutoCastListProcessor::QMAutoCastListProcessor(QMScript& script) : fScript(script) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (std::string_view name :
         {QMNotificationNames::kScenePropertiesChanged, Notes::kElementChanged, Notes::kCastListSortOrderChanged})
        center->AddObserver(this, std::string(name), &fScript);
    // Opening news comes from no sender in particular.
    for (std::string_view name :
         {QMNotificationNames::kDocumentBeingOpened, QMNotificationNames::kDocumentFinishedOpening})
        center->AddObserver(this, std::string(name));
    if (QMPeriodicActionFactory* factory = QMPeriodicActionFactory::Instance())
        fInvoker = factory->CreatePeriodicIdleInvoker(this, 2.0);
}

QMAutoCastListProcessor::~QMAutoCastListProcessor() {
    fInvoker.reset();
    QMNotificationCenter::Instance()->RemoveObserver(this, "");
}

void QMAutoCastListProcessor::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    if (name == QMNotificationNames::kDocumentBeingOpened) {
        fOpening = true;
    } else if (name == QMNotificationNames::kDocumentFinishedOpening) {
        fOpening = false;
    } else if (name == Notes::kCastListSortOrderChanged) {
        AddPendingRange(fScript.GetText().GetDocumentRange());
    } else if (name == QMNotificationNames::kScenePropertiesChanged || name == Notes::kElementChanged) {
        const int32_t named = OffsetOf(notification);
        QMSPText& text = fScript.GetText();
        QueueSceneAt(named >= 0 ? named : text.Resolve(QMRangeSpec(text.GetSelectionRange())).GetStart());
    }
}

void QMAutoCastListProcessor::QueueSceneAt(int32_t offset) {
    // While a document is being filled, every paragraph's element comes
    // with its own change, and finding each one's scene would collect the
    // growing script's scenes again each time: the whole text is queued
    // instead, which the idle pass takes once.
    if (fOpening) {
        AddPendingRange(fScript.GetText().GetDocumentRange());
        return;
    }
    fScript.RebuildSceneListIfStale();
    const std::vector<QMScene> scenes = fScript.CollectScenes(QMRangeSpec(offset, offset));
    if (!scenes.empty()) AddPendingRange(scenes.front().GetRange());
}

void QMAutoCastListProcessor::TextChanged(int32_t first, int32_t delta) { fPending.TextChanged(first, delta); }

void QMAutoCastListProcessor::Perform() {
    if (!HasPendingWork() || !fScript.GetText().GetBase().IsActive()) return;
    ProcessRange(fPending.Take());
}

// Collected from the scene as it stands: the stored list is brought up to
// date by the script's own idle pass, which may come after this one.
std::string QMAutoCastListProcessor::CastListText(const QMScene& scene) const {
    std::string names;
    const QMCastEntryList cast = scene.CollectCastList();
    for (const QMCastEntry& entry : cast.GetEntries())
        names += (names.empty() ? "" : ", ") + entry.name;
    return names.empty() ? names : "(" + names + ")";
}

void QMAutoCastListProcessor::ProcessRange(QMGenericRange<int> range) {
    fScript.RebuildSceneListIfStale();
    bool changed = false;
    // Scenes from the last back, so that a rewritten list moves no scene
    // still to come.
    std::vector<QMScene> scenes = fScript.CollectScenes(QMRangeSpec(range));
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
        const std::string text = CastListText(*scene);
        std::vector<int32_t> lists;
        for (auto i = scene->BeginParagraphs(); i != scene->EndParagraphs(); ++i)
            if (i->GetTypeCode() == kCastList && i->GetColumnText() == nullptr) lists.push_back(i->GetRange().GetStart());
        for (auto list = lists.rbegin(); list != lists.rend(); ++list) changed |= ReplaceParagraphText(*list, text);
    }
    if (changed) fScript.RefreshSceneList();
}

bool QMAutoCastListProcessor::ReplaceParagraphText(int32_t paragraphStart, const std::string& text) {
    QMSPText& script = fScript.GetText();
    const QMGenericRange<int> paragraph = script.GetParagraphRange(paragraphStart);
    int32_t end = paragraph.GetEnd();
    if (end > paragraph.GetStart() && script.GetCharAt(end - 1) == '\r') --end;
    if (EqualsIgnoringAsciiCase(script.GetText({paragraph.GetStart(), end}), text)) return false;
    std::optional<QMUndoActionScope> undo;
    if (auto* base = dynamic_cast<QMSPTxTextBase*>(&script.GetBase()))
        undo.emplace(base->GetTxText(), kCastListAction, QMUndoAppend::kYes);
    script.InsertText(text, QMRangeSpec(paragraph.GetStart(), end));
    return true;
}
