// The edit control: Ctrl+Backspace deletes the word before the caret, the
// delegate hears of text and focus, and its prompt shows grey.

#include "QPCEdit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct PromptDelegate : QPCEditDelegate {
    void TextChanged() override { ++changes; }
    bool IsShowingPrompt() override { return prompt; }
    bool prompt = true;
    int changes = 0;
};

TEST(QPCEditTest, ControlBackspaceDeletesTheWordBeforeTheCaret) {
    struct Case {
        const char* text;
        const char* left;
    };
    const Case cases[] = {
        {"two words", "two "},     // the second word goes, the space stays
        {"word ", ""},             // the word and the space go
        {"a b", "a "},             // the second letter goes
        {"it's done.", "it's "},   // full stops and apostrophes belong to words
        {"one, two", "one, "},
        {"", ""},
    };
    for (const Case& c : cases) {
        QPCEdit edit;
        edit.setText(QString::fromUtf8(c.text));
        edit.setCursorPosition(int(edit.text().size()));
        QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(edit.text().toStdString(), c.left) << c.text;
    }
}

TEST(QPCEditTest, NothingAfterTheCaretIsDeleted) {
    QPCEdit edit;
    edit.setText(QStringLiteral("  two"));
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("  two"));
    EXPECT_EQ(QPCEdit::WordStartBefore(QStringLiteral("one two"), 0), 0);
}

TEST(QPCEditTest, TheDelegateHearsOfChangesAndItsPromptIsGrey) {
    QPCEdit edit;
    const QColor systemText = edit.palette().color(QPalette::Text);
    PromptDelegate delegate;
    edit.SetDelegate(&delegate);
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(128, 128, 128));
    delegate.prompt = false;
    edit.setText(QStringLiteral("Search"));
    EXPECT_EQ(delegate.changes, 1);
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(Qt::black));
    QPCEdit plain;
    EXPECT_EQ(plain.palette().color(QPalette::Text), systemText);
}

}  // namespace
