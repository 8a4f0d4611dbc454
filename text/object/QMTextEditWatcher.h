#pragma once

// Something that follows the edits of one text object as the engine makes
// them: the background passes over a text (spelling marks) keep their
// pending stretches in step this way. A watcher is told after the text has
// updated itself. Either side may go first: a text that goes lets its
// watchers go, a watcher that goes leaves its text.

#include <cstdint>

class QMTxText;

class QMTextEditWatcher {
public:
    QMTextEditWatcher() = default;
    virtual ~QMTextEditWatcher();
    QMTextEditWatcher(const QMTextEditWatcher&) = delete;
    QMTextEditWatcher& operator=(const QMTextEditWatcher&) = delete;

    // delta characters inserted at offset (negative: deleted from there).
    virtual void TextEdited(int32_t offset, int32_t delta) = 0;
    // The whole text must be looked at again (it was read in anew).
    virtual void WholeTextChanged() {}

    // Starts watching the text (null: stops), leaving any text before.
    void WatchText(QMTxText* text);
    QMTxText* GetWatchedText() const { return fWatched; }

    // Called by the text's edit hook and by the text's destructor.
    static void TellWatchers(QMTxText& text, int32_t offset, int32_t delta);
    // Called when the engine has finished reading the text in.
    static void TellWholeText(QMTxText& text);
    static void TextGone(QMTxText* text);

private:
    QMTxText* fWatched = nullptr;
};
