/*
 * Checks how the documents folder is read from the text of an XDG user-dirs file: $HOME expands
 * only as a whole name, a trailing slash is dropped, and a relative, unterminated, commented or
 * missing entry gives an empty answer.
 */
#include "QMUserFolders.h"

#include <gtest/gtest.h>

TEST(QMUserFolders, DocumentsFromUserDirs) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/h/Documents"},
        {"  XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "/h"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/A \\\"B\\\"\"\n", "/h/A \"B\""},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"/unterminated\n", ""},
        {"#XDG_DOCUMENTS_DIR=\"/commented\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QMUserFolders::DocumentsFromUserDirs(c.text, "/h"), c.expected);
    }
}
