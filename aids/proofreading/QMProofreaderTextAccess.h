#pragma once

// What the Format Assistant keeps of one text it checks: the text, and
// where the writer told it to ignore a problem there. For each problem
// (named by its text, in name order) the ignored paragraph ranges, kept
// sorted by start and in step with the text's edits while the access
// lives, whether or not the text is the active one. A text that goes
// leaves its access without a text (HasText), and its ranges then count
// for nothing.

#include <map>
#include <string>

#include "QMGenericRange.h"
#include "QMSmartRanges.h"
#include "QMTextEditWatcher.h"

class QMTextInterface;
class QMTxText;

class QMProofreaderTextAccess : private QMTextEditWatcher {
public:
    explicit QMProofreaderTextAccess(QMTextInterface* text);

    // Whether this is the access of the text.
    bool IsFor(const QMTextInterface* text) const { return text != nullptr && text == fText; }
    // False once an engine text this access followed has gone.
    bool HasText() const;
    QMTxText* GetText() const { return GetWatchedText(); }
    int32_t GetTextLength() const;

    // A new problem name starts a list holding the range (none when it is
    // empty); a known one takes the range in start order, empty ranges
    // dropped.
    void AddIgnoredRange(const std::string& problem, const QMGenericRange<int>& range);
    // Whether a range ignored for the problem covers the range.
    bool IsIgnored(const std::string& problem, const QMGenericRange<int>& range) const;

private:
    void TextEdited(int32_t offset, int32_t delta) override;

    const QMTextInterface* fText;
    bool fFollowsEngineText;
    std::map<std::string, QMSmartRanges<QMGenericRange<int>>, std::less<>> fIgnored;
};
