#pragma once

// A scene pane (index cards or the outline) as one pane of a script
// window: it hosts the scene pane's window over the document's script and
// offers it the window's commands first.

#include <cstdint>
#include <functional>

#include "QPPaneView.h"

class QMCommandUIObject;
class QMSPDocument;
class QPPrintCardsDlg;
class QPScenePane;
class QPrinter;

class QPScenePaneView : public QPPaneView {
public:
    QPScenePaneView(QMSPDocument& document, int16_t panelType, int32_t mode, QWidget* parent);
    int16_t PanelType() const override;
    int32_t DisplayMode() const override;
    void SetDisplayMode(int32_t mode) override;
    QWidget& FocusWidget() override;
    QMDisplayPane& DisplayPane() override;
    QPScenePane& Scenes() const { return *fScenes; }
    void SetSwitchPane(std::function<void()> switchPane);
    // The window's panel (1 or 2) the view fills: an outline takes the
    // fields the document keeps for that panel and keeps them there.
    void UsePanel(int panel);

    // The pane's own commands (clipboard, colours, cards across, new
    // scene...); Print prints the cards (after the Print Cards dialog) or
    // the outline; Print Preview shows the cards' pages. While a field is
    // edited its editor takes the edit commands. False for any other id.
    bool DoCommand(int32_t commandID);
    bool UpdateCommand(int32_t commandID, QMCommandUIObject& item);

private:
    void PrintCards();
    void PrintOutline();
    void PreviewCards();
    // The card printer over the printer and the dialog's choices.
    void PrintCardsOn(QPrinter& printer);

    QMSPDocument& fDocument;
    QPScenePane* fScenes;
    // Kept while the pane lives: the check boxes and the print offsets
    // stay as the writer left them.
    QPPrintCardsDlg* fCardChoices = nullptr;
    int fPanel = 0;
};
