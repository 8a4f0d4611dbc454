#include "QMSPCommandHndlr.h"

#include "QMSPDocument.h"
#include "QMScript.h"

void QMSPCommandHndlr::SetScriptNotesHidden(bool hidden) {
    QMSPText& text = GetDocument().GetSPText();
    QMScriptNoteMgr& notes = text.GetTextData().GetScriptNoteMgr();
    if (notes.AreNotesHidden() == hidden) return;
    notes.SetNotesHidden(hidden);
    text.InvalidateAll();
}

void QMSPCommandHndlr::ToggleOmittedScenes() {
    QMSPDocument& document = GetDocument();
    QMScriptNoteMgr& notes = document.GetSPText().GetTextData().GetScriptNoteMgr();
    notes.SetOmittedScenesHidden(!notes.AreOmittedScenesHidden());
    document.GetSPText().InvalidateAll();
    document.SetModified(true);
}
