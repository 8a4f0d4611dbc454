#pragma once

// The script-note windows of the window layer: a QPScriptNoteWindow over
// the main window, and a QPOmittedSceneWindow for an omitted scene's text.

#include "QMScriptNoteWindowFactory.h"

class QPScriptNoteWindowFactory : public QMScriptNoteWindowFactory {
public:
    bool CreateScriptNoteWindow(QMSPDocument& document, int32_t noteID, const QMPoint& anchor) override;
    int32_t GetOpenNoteID(const QMSPDocument& document) override;
    void CloseScriptNoteWindow() override;
    void EditOmittedScene(QMSPText& text, int32_t offset, const QMRect& anchor) override;
};
