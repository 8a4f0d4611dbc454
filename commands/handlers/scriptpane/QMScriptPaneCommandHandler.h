#pragma once

// A script pane's bookmark and scene-selection commands: stepping to the
// next or previous bookmarked paragraph (no wrap-around: a beep at either
// end), going to the n-th bookmark, selecting the scene at the caret, and
// a new bookmark with a name suggested from the selection or its
// paragraph.

#include <cstdint>
#include <string>

class QMSPText;

class QMScriptPaneCommandHandler {
public:
    explicit QMScriptPaneCommandHandler(QMSPText& text) : fText(text) {}

    // Without an index the bookmark after (or before) the selection; with
    // one, the index-th bookmark of the script counted from 0.
    void GoToBookmark(bool forward, int32_t index = -1);
    void SelectCurrentScene();
    std::string SuggestBookmarkName();
    // Asks for the name, with the suggestion filled in; nothing when the
    // prompt is cancelled.
    void NewBookmark();

private:
    // The start of the target paragraph, or -1.
    int32_t FindBookmark(bool forward, int32_t index);
    void SelectParagraph(int32_t offset);

    QMSPText& fText;
};
