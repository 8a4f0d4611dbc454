/*
 * Answers which go-to targets the active text offers, what names each one lists and whether
 * stepping is possible. Each question looks up the active display and script afresh, so nothing
 * has to be reset when the active document changes. The one state kept is the record list in
 * fItems, which is rebuilt when scenes, bookmarks or header labels are listed.
 */
#include "QMGotoDialog.h"

#include "QMDisplayMgr.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMMultiPageText.h"
#include "QMParDataObject.h"
#include "QMRevisionMgr.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSPTxTextBase.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"

QMTextDisplay* QMGotoDialog::ActiveDisplay() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    // A display without a text interface counts as none, so callers may use the interface of a
    // non-null result directly.
    return display && display->GetTextInterface() ? display : nullptr;
}

QMSPText* QMGotoDialog::ActiveScript() {
    QMTextDisplay* display = ActiveDisplay();
    return display ? ScriptTextOf(display->GetTextInterface()) : nullptr;
}

std::vector<std::string> QMGotoDialog::Targets() {
    // A count of 1 leaves just the first name, Page, so kPage must stay 0 and kTargetNames must
    // keep the order of the enum.
    const int count = ActiveScript() ? kTargetCount : 1;
    return std::vector<std::string>(kTargetNames, kTargetNames + count);
}

std::vector<std::string> QMGotoDialog::ItemNames(int32_t kind, QMTextDisplay* display) {
    // Names are copied in record order, so a position in the returned list is also the position in
    // Items(), until the next call builds another kind.
    fItems.Build(kind, display);
    std::vector<std::string> names;
    for (const QMParDataObject& record : fItems.GetRecords()) names.push_back(record.GetName());
    return names;
}

std::vector<std::string> QMGotoDialog::TargetNames(int target) {
    QMTextDisplay* display = ActiveDisplay();
    QMSPText* script = ActiveScript();
    std::vector<std::string> names;
    switch (target) {
        case kPage:
            // A text that is not paginated leaves the list empty, as does a target outside the
            // enum.
            if (auto* pages = display ? dynamic_cast<QMMultiPageText*>(display->GetTextInterface()) : nullptr) {
                const int32_t count = pages->GetPageCount(QMLayout::kUpdate);
                for (int32_t i = 0; i < count; ++i) names.push_back(pages->GetPageLabel(i));
            }
            break;
        case kScene: names = ItemNames(QMParDataKind::kSceneNumber, display); break;
        case kParagraph:
            if (script)
                for (const QMElement& element : script->GetElementList().GetElements()) names.push_back(element.GetName());
            break;
        case kBookmark: names = ItemNames(QMParDataKind::kBookmark, display); break;
        case kRevision:
            if (script)
                for (const QMRevisionObject& set : script->GetTextData().GetRevisionMgr().GetRevisionSets())
                    names.push_back(set.GetName());
            break;
        case kHeaderLabel: names = ItemNames(QMParDataKind::kLabel, display); break;
        default: break;
    }
    return names;
}

bool QMGotoDialog::CanStep(int target) {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    return ActiveDisplay() != nullptr && (target == kPage || (displays && displays->IsScriptPaneActive()));
}
