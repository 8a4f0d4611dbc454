#include "QPTitlePageView.h"

#include "QMCommandUIObject.h"
#include "QMRTPageLayoutCommand.h"
#include "QMSPDocument.h"
#include "QMWatermarkCommand.h"
#include "QPSPDocument.h"
#include "QPTarnbeckBindings.h"
#include "QPTxWindow.h"
#include "QMTxText.h"

namespace {

constexpr int32_t kAddToTarnbeck = 33999;

}  // namespace

// The title page's spelling accepts the script's words (those ignored
// throughout the script), and a word ignored throughout on the title page
// goes into the script's list, which the script saves.
QPTitlePageView::QPTitlePageView(std::unique_ptr<QPTitlePageDocument> document, QWidget* parent)
    : QPRTView(std::move(document), parent) {
    if (QMTxText* page = GetTextWindow().GetText())
        page->TakeSpellingWordsOf(GetTitlePageDocument().GetScriptDocument().GetScriptDocument().GetText());
}

QPTitlePageView::~QPTitlePageView() {
    if (QMTxText* page = GetTextWindow().GetText()) page->TakeSpellingWordsOf(nullptr);
}

QPTitlePageDocument& QPTitlePageView::GetTitlePageDocument() const {
    return static_cast<QPTitlePageDocument&>(GetDocument());
}

bool QPTitlePageView::OnCommand(int32_t commandID) {
    QPSPDocument& script = GetTitlePageDocument().GetScriptDocument();
    switch (commandID) {
        case QPChildFrame::kSave: script.SaveDocument(); return true;
        // The title page is shown already.
        case kTitlePage: return true;
        case QPChildFrame::kSaveAs:
        case kSaveCopy:
        case kBackup:
        case QPDocument::kRevert: return true;
        case QPDocument::kSaveAsPDF: return script.DoDocumentCommand(commandID);
        case kAddToTarnbeck: return QPDoCloudCommand(commandID, &script.GetScriptDocument());
        case QMPageLayoutCommand::kCommandID:
        case QMWatermarkCommand::kCommandID: return script.GetScriptDocument().CreateCommand(commandID).Execute();
        default: return QPRTView::OnCommand(commandID);
    }
}

bool QPTitlePageView::OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    QPSPDocument& script = GetTitlePageDocument().GetScriptDocument();
    switch (commandID) {
        case QPChildFrame::kSaveAs:
        case kSaveCopy:
        case kBackup:
        case QPDocument::kRevert: item.Enable(false); return true;
        case kTitlePage: item.Enable(true); return true;
        case QPDocument::kSaveAsPDF: return script.UpdateDocumentCommand(commandID, item);
        case kAddToTarnbeck: return QPUpdateCloudCommand(commandID, &script.GetScriptDocument(), item);
        case QMPageLayoutCommand::kCommandID:
        case QMWatermarkCommand::kCommandID:
            return script.GetScriptDocument().CreateCommand(commandID).UpdateCommandUI(item);
        default: return QPRTView::OnUpdateCommand(commandID, item);
    }
}
