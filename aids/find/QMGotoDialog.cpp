#include "QMGotoDialog.h"

#include "QMDisplayMgr.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMMultiPageText.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMParDataObject.h"
#include "QMRevisionMgr.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSPTxTextBase.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"

namespace {

// "Active Document Changed" first.
const char* const kWatched[] = {"Active Document Changed", "switch panel type", "Pane Activated"};

}  // namespace

QMGotoDialog::QMGotoDialog() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        for (const char* name : kWatched) center->AddObserver(this, name);
}

QMGotoDialog::~QMGotoDialog() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        for (const char* name : kWatched) center->RemoveObserver(this, name);
}

void QMGotoDialog::Notify(const QMNotification& notification) {
    if (!IsShown()) return;
    if (notification.GetName() == kWatched[0]) {
        Refresh();
    } else {
        ActivePaneChanged();
    }
}

QMTextDisplay* QMGotoDialog::ActiveDisplay() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    return display && display->GetTextInterface() ? display : nullptr;
}

QMSPText* QMGotoDialog::ActiveScript() {
    QMTextDisplay* display = ActiveDisplay();
    return display ? ScriptTextOf(display->GetTextInterface()) : nullptr;
}

void QMGotoDialog::Refresh() {
    const int count = ActiveScript() ? kTargetCount : 1;
    ShowTargets(std::vector<std::string>(kTargetNames, kTargetNames + count));
    TargetChanged();
}

void QMGotoDialog::ShowTargetNames(int target) {
    QMTextDisplay* display = ActiveDisplay();
    QMSPText* script = ActiveScript();
    std::vector<std::string> names;
    switch (target) {
        case kPage:
            if (auto* pages = display ? dynamic_cast<QMMultiPageText*>(display->GetTextInterface()) : nullptr) {
                const int32_t count = pages->GetPageCount(QMLayout::kUpdate);
                for (int32_t i = 0; i < count; ++i) names.push_back(pages->GetPageLabel(i));
            }
            ShowPageLabels(names);
            break;
        case kScene:
            fItems.Build(QMParDataKind::kSceneNumber, display);
            ShowScenes();
            break;
        case kParagraph:
            if (script)
                for (const QMElement& element : script->GetElementList().GetElements()) names.push_back(element.GetName());
            ShowElements(names);
            break;
        case kBookmark:
            fItems.Build(QMParDataKind::kBookmark, display);
            ShowBookmarks();
            break;
        case kRevision:
            if (script)
                for (const QMRevisionObject& set : script->GetTextData().GetRevisionMgr().GetRevisionSets())
                    names.push_back(set.GetName());
            ShowRevisions(names);
            break;
        case kHeaderLabel:
            fItems.Build(QMParDataKind::kLabel, display);
            ShowHeaderLabels();
            break;
        default: break;
    }
}

void QMGotoDialog::UpdateNavigation() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    EnableNavigation(ActiveDisplay() != nullptr, displays && displays->IsScriptPaneActive());
}
