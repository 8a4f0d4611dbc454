#pragma once

// A one-line edit that tells a delegate of its text and focus, shows its
// prompt text in grey, and deletes the word before the caret on
// Ctrl+Backspace. The navigator's search field is one.

#include <QLineEdit>

class QPCEditDelegate {
public:
    virtual void TextChanged() {}
    virtual void FocusGained() {}
    virtual void FocusLost() {}
    // True while the edit shows a prompt rather than the writer's text.
    virtual bool IsShowingPrompt() = 0;

protected:
    ~QPCEditDelegate() = default;
};

class QPCEdit : public QLineEdit {
public:
    explicit QPCEdit(QWidget* parent = nullptr);

    // Not owned; none at construction. Without one the system colours stay.
    void SetDelegate(QPCEditDelegate* delegate);
    // Grey while the delegate shows its prompt, black otherwise.
    void UpdateTextColour();

    // Where Ctrl+Backspace starts deleting for a caret (or selection start)
    // at `caret`: the start of the word before it. The character just before
    // the caret is passed over, then word characters (letters, digits, "_",
    // "." and "'"), then the deletion starts at the next letter or digit.
    static int WordStartBefore(const QString& text, int caret);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DeleteWordBeforeCaret();

    QPCEditDelegate* fDelegate = nullptr;
};
