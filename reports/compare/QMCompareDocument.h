#pragma once

// Compares two scripts and writes the result into the empty text of a new
// script: paragraphs found in both once in black, paragraphs only in the
// first (older) script red and struck out, paragraphs only in the second
// (newer) script blue. Where a run of paragraphs of the first stands
// against a run of other paragraphs of the second, the two runs are
// compared word by word and the words are coloured the same way. Copies
// keep their elements and character formats but for these colours; every
// written range is on white.
//
// The comparison works on paragraphs first and descends to words only
// inside stretches that differ; two scripts without any paragraph in
// common are compared word by word as a whole.

#include <cstdint>
#include <memory>
#include <string>

#include "QMSequenceComparison.h"
#include "QMSequenceElement.h"

class QMElementList;
class QMIndeterminateProgressScope;
class QMSPText;
class QMScript;

// The entry point for any caller with two scripts: the comparison of
// `older` with `newer` written into `output` (the text of a new, empty
// script). False when the writer cancelled it; the output then holds what
// was written so far and is meant to be thrown away. Neither input changes.
bool QMCompareScripts(QMScript& older, QMScript& newer, QMSPText& output);

class QMCompareDocument {
public:
    // Kinds of written text (also the source values of the elements).
    static constexpr int32_t kAdded = QMSequenceSource::kSecond;
    static constexpr int32_t kRemoved = QMSequenceSource::kFirst;
    static constexpr int32_t kUnchanged = QMSequenceSource::kMatched;

    // Shows the progress dialog and marks the output as a comparison (its
    // red and blue runs draw a revision mark beside them).
    QMCompareDocument(QMScript* first, QMScript* second, QMSPText* output);
    virtual ~QMCompareDocument();
    QMCompareDocument(const QMCompareDocument&) = delete;
    QMCompareDocument& operator=(const QMCompareDocument&) = delete;

    // The whole comparison into the output; false when cancelled.
    bool CompareDocuments();

    // Asked at each point where a comparison may stop; the progress
    // dialog's Cancel by default.
    virtual bool IsCancelled();

private:
    using Paragraphs = QMSequence<QMParagraphElement>;
    using Words = QMSequence<QMWordElement>;

    bool CompareParagraphs(const Paragraphs& first, const Paragraphs& second, Paragraphs& matches, int32_t level);
    bool CompareWords(const Words& first, const Words& second, Words& matches, int32_t level);
    bool CompareRangesByWords(QMGenericRange<int> first, QMGenericRange<int> second);
    template <class Element, class GapHandler>
    bool WalkMatches(const QMSequence<Element>& first, const QMSequence<Element>& second,
                     QMSequence<Element>& matches, GapHandler gap);
    bool HandleParagraphGap(const Paragraphs& first, const Paragraphs& second, const Paragraphs& matches,
                            Paragraphs::const_iterator& p1, Paragraphs::const_iterator& p2,
                            Paragraphs::const_iterator q);
    bool HandleWordGap(const Words& first, const Words& second, const Words& matches,
                       Words::const_iterator& p1, Words::const_iterator& p2, Words::const_iterator q);
    template <class Element>
    void EmitUnmatched(typename QMSequence<Element>::const_iterator& p, typename QMSequence<Element>::const_iterator q,
                       const QMSequence<Element>& sequence, const QMSequence<Element>& matches, int32_t kind);
    // The elements from `first` up to (not including) `last`, one sequence's.
    template <class Iterator>
    void EmitRange(Iterator first, Iterator last, int32_t kind);
    void MarkRange(int32_t kind, QMGenericRange<int> range);
    // Each output paragraph that starts in the pasted range takes the
    // element of its source paragraph.
    void TakeElements(QMScript& source, int32_t sourceStart, QMGenericRange<int> pasted);
    void ClearCustomStyles();
    void MergeElementLists(const QMElementList& first, const QMElementList& second);
    void SetLevelProgressText();
    void SetProgressText(const std::string& text);

    QMScript* fFirst;
    QMScript* fSecond;
    QMSPText* fOutput;
    std::unique_ptr<QMIndeterminateProgressScope> fProgress;
    int32_t fLevel = 0;
};
