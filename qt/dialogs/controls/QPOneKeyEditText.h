#pragma once

// A field that holds one key: the Ctrl+ shortcut of an element, say. In key
// mode a key press replaces the field with the key's name: a letter, a
// digit or a blank as itself in capitals, F1 to F16 by name; Backspace and
// Delete empty it; Home, End and the arrows change nothing. In character
// mode a typed printable character (not a blank) becomes the key, in
// capitals. The field never holds more than its one key; every change
// shows in textChanged, which is how the owning dialog hears of it.

#include <QLineEdit>

#include <string>

class QPOneKeyEditText : public QLineEdit {
public:
    enum class Mode { kKeys, kCharacters };

    explicit QPOneKeyEditText(Mode mode = Mode::kKeys, QWidget* parent = nullptr);

    // Shows the text all selected.
    void SetKeyText(const std::string& text);
    std::string GetKeyText() const { return fKeyText; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Mode fMode;
    std::string fKeyText = " ";
};
