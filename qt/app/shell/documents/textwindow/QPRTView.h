#pragma once

// The window a rich text document is edited in, inside the main window's
// document area: the text window showing the text on its pages, over the
// rich text document (QPRTDocument) that it owns from its opening to its
// closing. Besides Save, Save As and Close, Print, Undo and Redo (the
// document's own history) are its own and the
// document's commands (Page Layout) come before the text window's. The
// ruler (QPRulerView) sits above the text: indents and tab stops are
// dragged there.

#include <cstdint>
#include <memory>
#include <string>

#include "QPTextView.h"
#include "QPRTDocument.h"

class QPRulerView;

class QPRTView : public QPTextView<QPRTDocument> {
public:
    // The status bar's page pane: the caret's page of the last page
    // ("2 of 5", in the pages' own labels); the script commands (Select
    // Scene, ScriptNotes, Format Assistant, a collaboration session) are
    // not offered.
    explicit QPRTView(std::unique_ptr<QPRTDocument> document, QWidget* parent = nullptr);
    ~QPRTView() override;

    QPRulerView& GetRuler() const { return *fRuler; }

protected:
    bool OnOwnCommand(int32_t commandID) override;
    bool OnUpdateOwnCommand(int32_t commandID, QMCommandUIObject& item) override;

private:
    std::string CurrentPageStatus();
    // The print dialog, then the text's pages on the chosen printer.
    void Print();

    QPRulerView* fRuler = nullptr;
};
