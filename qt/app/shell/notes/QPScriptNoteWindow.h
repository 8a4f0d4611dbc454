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
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class QMSPDocument;
class QMTxText;
class QPTxWindow;

class QPScriptNoteWindow : public QWidget {
public:
    static constexpr int kAnchorGap = 20;
    static constexpr int kDefaultWidth = 300;
    static constexpr int kDefaultHeight = 200;

    // Shows the note of the document's script with the id at the anchor (a
    // screen point); null, opening nothing, for an unknown id. The window
    // deletes itself when closed.
    static QPScriptNoteWindow* Open(QMSPDocument& document, int32_t id, const QPoint& anchor,
                                    QWidget* parent = nullptr);
    // The open window, or null.
    static QPScriptNoteWindow* Current();

    ~QPScriptNoteWindow() override;

    int32_t GetNoteId() const { return fID; }
    QMSPDocument& GetDocument() const { return fDocument; }
    QLineEdit& NameField() const { return *fName; }
    QComboBox& ColorBox() const { return *fColor; }
    QComboBox& TypeBox() const { return *fType; }
    QPTxWindow& TextWindow() const { return *fTextWindow; }
    // The body being edited (a copy of the note's).
    QMTxText& Body() const { return *fBody; }

    // Writes the edited body back into the note, when it changed.
    void CommitEdit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPScriptNoteWindow(QMSPDocument& document, int32_t id, QWidget* parent);
    void BuildFields();
    void Fill();
    void PlaceAt(const QPoint& anchor);
    void ApplyName();
    void ApplyColor(int index);
    void ApplyType();
    void Changed();

    QMSPDocument& fDocument;
    int32_t fID;
    std::unique_ptr<QMTxText> fBody;
    std::string fBodyAsOpened;
    QLineEdit* fName = nullptr;
    QComboBox* fColor = nullptr;
    QComboBox* fType = nullptr;
    QPTxWindow* fTextWindow = nullptr;
    bool fClosing = false;

    static QPointer<QPScriptNoteWindow> sOpen;
};
