#pragma once

// Find and replace of a literal text.
//
// QMFindReplace holds the search state and the algorithms: a bad-character
// skip search forwards, a plain scan backwards, the question at the end or
// the start of the text and the wrap to the other end, Replace and Replace
// All. It reaches the text only through its virtual operations.
// QMTxFindReplace binds them to the active text display (the display
// manager's, or the one a subclass answers); QMDocFindReplace, the engine of
// the find window, adds the element filter of scripts and asks whether to
// continue from the other end.
//
// Curly quotes match straight ones both ways; without match case ASCII
// letters match either case. Replacing adapts the replacement to the case
// of the found text: all capitals stay capitals, a capitalised word stays
// capitalised.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QMGenericRange.h"

class QMRangeSpec;
class QMSPText;
class QMTextDisplay;
class QMTxText;
class QMUndoActionScope;

class QMFindReplace {
public:
    virtual ~QMFindReplace() = default;

    // The search starts at the end of the selection; clears the counts and
    // any pending wrap. Run before every command of the find window.
    void ResetSearch();
    // Finds, accepts and selects the next match; true when one was selected.
    // Without `noWrapPrompt`, running off the end (or start) runs the hook
    // once, which may ask to continue from the other end.
    bool FindNext(const std::string& pattern, bool matchCase, bool wholeWord, bool backward, bool noWrapPrompt);
    // Replaces the selection when it is a match; false only for an empty
    // pattern.
    bool ReplaceOnce(const std::string& pattern, const std::string& replacement);
    // Replaces every accepted match of the whole text, as the caller's one
    // undo step; the count. The caret ends where the search stood, moved by
    // the replacements before it.
    int32_t ReplaceAll(const std::string& pattern, const std::string& replacement, bool matchCase, bool wholeWord);

    int32_t GetReplacementCount() const { return fReplacementCount; }

    // Quote normalisation: curly single quotes become the apostrophe, curly
    // double quotes the straight double quote.
    static uint8_t Normalize(uint8_t c);
    // What the replacement becomes in place of `found`.
    static std::string AdaptCase(const std::string& found, const std::string& replacement);

protected:
    virtual bool AcceptMatch(bool wholeWord, const QMGenericRange<int>& match) = 0;
    virtual QMGenericRange<int> GetSearchRange() = 0;
    virtual uint8_t GetCharAt(int32_t offset) = 0;
    virtual QMGenericRange<int> GetSelection() = 0;
    virtual void Select(const QMRangeSpec& range) = 0;
    virtual void ReplaceText(const std::string& replacement, const std::string& pattern) = 0;
    virtual void OnEndOfDocument() {}
    virtual void OnStartOfDocument() {}
    virtual void OnEndOfRange() {}
    virtual void OnStartOfRange() {}
    virtual void ShowSelection() = 0;
    virtual void HoldRedraw() = 0;
    virtual void ReleaseRedraw() = 0;
    // Around Replace All's replacements: they become one undo step.
    virtual void BeginEditStep() {}
    virtual void EndEditStep() {}

    // For the hooks: continue from the other end.
    void RequestWrap() { fWrapRequested = true; }

private:
    struct Pattern {
        std::string text;  // normalised, in capitals without match case
        bool matchCase = false;
    };
    Pattern Prepare(const std::string& text, bool matchCase);
    uint8_t TextChar(int32_t offset, bool matchCase);
    int32_t SearchForward(const Pattern& pattern);
    int32_t SearchBackward(const Pattern& pattern);
    void PrepareWrap(bool backward);
    bool FindNextOnce(const std::string& pattern, bool matchCase, bool wholeWord, bool backward, bool noWrapPrompt,
                      bool wrapped);

    int32_t fRangeStart = -1;
    int32_t fRangeEnd = -1;
    uint8_t fSkip[256] = {};
    int32_t fPosition = -1;
    int32_t fForwardLimit = -1;
    int32_t fPositionShift = 0;
    int32_t fReplacementCount = 0;
    bool fWrapRequested = false;
};

class QMTxFindReplace : public QMFindReplace {
public:
    QMTxFindReplace();
    ~QMTxFindReplace() override;

    // The display searched: the display manager's active text display; null
    // when the active pane shows no text.
    virtual QMTextDisplay* GetTextPane();
    QMTxText* GetTxText();
    QMSPText* GetScriptText();

    // A white-space or punctuation character other than the apostrophe, or
    // a curly double quote.
    static bool IsWordBoundary(uint8_t c);

protected:
    bool AcceptMatch(bool wholeWord, const QMGenericRange<int>& match) override;
    QMGenericRange<int> GetSearchRange() override;
    uint8_t GetCharAt(int32_t offset) override;
    QMGenericRange<int> GetSelection() override;
    void Select(const QMRangeSpec& range) override;
    void ReplaceText(const std::string& replacement, const std::string& pattern) override;
    void ShowSelection() override;
    void HoldRedraw() override;
    void ReleaseRedraw() override;
    void BeginEditStep() override;
    void EndEditStep() override;

private:
    std::unique_ptr<QMUndoActionScope> fEditStep;
};

// The engine of the find window.
class QMDocFindReplace : public QMTxFindReplace {
public:
    // The checks of the element filter, by element name in capitals; a name
    // without an entry is checked.
    bool IsElementChecked(const std::string& name) const;
    void SetElementChecked(const std::string& name, bool checked);
    // The names of the script's elements whose check is off; empty for a
    // text that is no script.
    void BuildElementFilter();
    const std::vector<std::string>& GetExcludedElements() const { return fExcluded; }

    // The questions at the ends of the text.
    static constexpr const char* kEndOfScript = "Quillmate has reached the end of your script.";
    static constexpr const char* kContinueFromStart = "Do you want to continue from the beginning?";
    static constexpr const char* kStartOfScript = "Quillmate has reached the beginning of your script.";
    static constexpr const char* kContinueFromEnd = "Do you want to continue from the end?";

protected:
    bool AcceptMatch(bool wholeWord, const QMGenericRange<int>& match) override;
    void OnEndOfDocument() override;
    void OnStartOfDocument() override;

private:
    std::vector<std::string> fExcluded;
    std::map<std::string, bool> fChecks;
};
