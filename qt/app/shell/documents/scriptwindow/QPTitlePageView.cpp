/*
 * Sorts a title page window's commands between the script and the rich text base view. Each
 * handler answers the commands that concern the script's file or page setup against the script's
 * document and passes the rest to QPRTView. Apart from Save, whose state is left to the base view,
 * the two switches cover the same commands, so a case added to one usually needs its partner in
 * the other.
 */
#include "QPTitlePageView.h"

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMSPDocument.h"
#include "QMWatermarkCommand.h"
#include "QPPageLayoutDialog.h"
#include "QPSPDocument.h"
#include "QPTarnbeckBindings.h"
#include "QPTxWindow.h"
#include "QMTxText.h"

namespace {


}  // namespace

// The title page's spelling accepts the script's words (those ignored
// throughout the script), and a word ignored throughout on the title page
// goes into the script's list, which the script saves.
QPTitlePageView::QPTitlePageView(std::unique_ptr<QPTitlePageDocument> document, QWidget* parent)
    : QPRTView(std::move(document), parent) {
    // The first GetScriptDocument gives the window layer's script document, the second the core
    // document whose text has the words.
    if (QMTxText* page = GetTextWindow().GetText())
        page->TakeSpellingWordsOf(GetTitlePageDocument().GetScriptDocument().GetScriptDocument().GetText());
}

QPTitlePageView::~QPTitlePageView() {
    // The script shares ownership of this text, which can therefore outlive the window, so the
    // link to the script's words is undone here, before the base destructor runs.
    if (QMTxText* page = GetTextWindow().GetText()) page->TakeSpellingWordsOf(nullptr);
}

QPTitlePageDocument& QPTitlePageView::GetTitlePageDocument() const {
    // The cast holds because the constructor accepts nothing but a QPTitlePageDocument for the
    // base view.
    return static_cast<QPTitlePageDocument&>(GetDocument());
}

bool QPTitlePageView::OnCommand(int32_t commandID) {
    QPSPDocument& script = GetTitlePageDocument().GetScriptDocument();
    switch (commandID) {
        // Counts as handled whatever comes of the save, so the base view does not go on to save
        // the title page itself.
        case QMCommandIDs::kSave: script.SaveDocument(); return true;
        // The title page is shown already.
        case QMCommandIDs::kTitlePage: return true;
        // Claimed without doing anything, so that the base view's own file commands are not
        // reached even if one of these arrives while its item is disabled.
        case QMCommandIDs::kSaveAs:
        case QMCommandIDs::kSaveCopy:
        case QMCommandIDs::kBackup:
        case QMCommandIDs::kRevert: return true;
        case QMCommandIDs::kSaveAsPDF: return script.DoDocumentCommand(commandID);
        case QMCommandIDs::kAddToTarnbeck: return QPDoCloudCommand(commandID, &script.GetScriptDocument());
        // QPRTView would run this and Watermark on the title page's rich text document, so both
        // must be caught before the default case.
        case QMCommandIDs::kPageLayout: return QPPageLayoutCommand(script.GetScriptDocument()).Execute();
        case QMWatermarkCommand::kCommandID: return script.GetScriptDocument().CreateCommand(commandID).Execute();
        default: return QPRTView::OnCommand(commandID);
    }
}

bool QPTitlePageView::OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    QPSPDocument& script = GetTitlePageDocument().GetScriptDocument();
    switch (commandID) {
        case QMCommandIDs::kSaveAs:
        case QMCommandIDs::kSaveCopy:
        case QMCommandIDs::kBackup:
        case QMCommandIDs::kRevert: item.Enable(false); return true;
        case QMCommandIDs::kTitlePage: item.Enable(true); return true;
        case QMCommandIDs::kSaveAsPDF: return script.UpdateDocumentCommand(commandID, item);
        case QMCommandIDs::kAddToTarnbeck: return QPUpdateCloudCommand(commandID, &script.GetScriptDocument(), item);
        case QMCommandIDs::kPageLayout: return QPPageLayoutCommand(script.GetScriptDocument()).UpdateCommandUI(item);
        case QMWatermarkCommand::kCommandID:
            return script.GetScriptDocument().CreateCommand(commandID).UpdateCommandUI(item);
        default: return QPRTView::OnUpdateCommand(commandID, item);
    }
}
