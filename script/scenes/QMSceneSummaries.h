#pragma once

// Moving scene summaries between the paragraph runs and the text. In
// memory a scene's summary lives in its heading paragraph's run; the
// binary document form keeps it as a summary embed (QMSceneSummaryEmbedRef)
// right after the heading's text. The document runs the two as a pair
// around a binary write (QMSceneSummariesForSaving does, however the write
// ends) and the restore alone after a binary read.
//
// Neither records an undo step, tracks a revision or draws; both work on a
// read-only text too, since saving or opening one must not fail for it.
// The script text must lie over the program's text object.

#include "QMGenericRange.h"

class QMSPText;
class QMTxText;

// Puts a summary embed after the text of the first paragraph of every
// scene (text before the first heading counts as a scene) whose paragraph
// has a run, even when the summary is empty.
void PrepareSceneSummariesForSaving(QMSPText& text);
// Moves every summary embed's summary into its paragraph's run (made when
// there is none) and deletes the embed. A text without summary embeds is
// left as it was.
void RestoreSceneSummaries(QMSPText& text);

// The text object beneath a script text; throws std::logic_error when the
// script text lies over another kind of text.
QMTxText& QMTxTextOf(QMSPText& text);

// Prepares the summaries for a write and restores them when the scope
// ends, also when the write failed half-way: the live text never keeps the
// embeds.
class QMSceneSummariesForSaving {
public:
    explicit QMSceneSummariesForSaving(QMSPText& text);
    ~QMSceneSummariesForSaving();
    QMSceneSummariesForSaving(const QMSceneSummariesForSaving&) = delete;
    QMSceneSummariesForSaving& operator=(const QMSceneSummariesForSaving&) = delete;

private:
    QMSPText& fText;
};
