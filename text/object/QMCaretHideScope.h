#pragma once

// Hides a text's caret for the lifetime of the scope and keeps the engine
// from drawing the selection meanwhile; the caret shows again at the end
// when it showed at the start. Close it before the text goes.

#include <cstdint>

class QMTxText;

class QMCaretHideScope {
public:
    explicit QMCaretHideScope(QMTxText& text);
    ~QMCaretHideScope();
    QMCaretHideScope(const QMCaretHideScope&) = delete;
    QMCaretHideScope& operator=(const QMCaretHideScope&) = delete;

private:
    QMTxText& fText;
    int32_t fWasShown;
};
