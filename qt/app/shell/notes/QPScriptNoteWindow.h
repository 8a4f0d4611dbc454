#pragma once

// The floating window in which a writer reads and edits one script note:
// its name, colour and type in a row at the top, its body (with its
// styles) in a text window below. At most one is open; opening another
// closes the first.
//
// The name, colour and type apply as soon as they are chosen (the name
// when its field is left or Return is pressed), each as one undo step of
// the note's own script. The body is edited in a copy and written back
// when the window closes, as one undo step, and only when it changed.
// A window opened without a stored place stands 20 to the right of the
// anchor point, 300 by 200, moved into the screen's work area.

#include <QPointer>

#include <cstdint>

#include "QPFloatingTextWindow.h"

class QComboBox;
class QLineEdit;
class QMSPDocument;

class QPScriptNoteWindow : public QPFloatingTextWindow {
public:
    // Shows the note of the document's script with the id at the anchor (a
    // screen point); null, opening nothing, for an unknown id. The window
    // deletes itself when closed.
    static QPScriptNoteWindow* Open(QMSPDocument& document, int32_t id, const QPoint& anchor,
                                    QWidget* parent = nullptr);
    // The open window, or null.
    static QPScriptNoteWindow* Current();

    int32_t GetNoteId() const { return fID; }
    QMSPDocument& GetDocument() const { return fDocument; }
    QLineEdit& NameField() const { return *fName; }
    QComboBox& ColorBox() const { return *fColor; }
    QComboBox& TypeBox() const { return *fType; }

private:
    QPScriptNoteWindow(QMSPDocument& document, int32_t id, QWidget* parent);
    void BuildFields();
    void Fill();
    void ApplyName();
    void ApplyColor(int index);
    void ApplyType();
    void Changed();
    // Into the note, as one undo step.
    bool StoreBody(QMTxText& body) override;
    void WriteBackOnClose() override;

    QMSPDocument& fDocument;
    int32_t fID;
    QLineEdit* fName = nullptr;
    QComboBox* fColor = nullptr;
    QComboBox* fType = nullptr;

    static QPointer<QPScriptNoteWindow> sOpen;
};
