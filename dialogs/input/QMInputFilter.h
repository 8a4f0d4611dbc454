#pragma once

// What the input dialog accepts: a filter says whether its field takes any
// text or digits only, how long the text may grow, and whether an edit (or,
// on the final check, the whole entry) is accepted. A filter that refuses
// the final check has told the user why.

#include <cstdint>
#include <string>
#include <utility>

class Filter {
public:
    enum Kind : int32_t { kAnyText = 0, kDigitsOnly = 1 };

    explicit Filter(int32_t kind = kAnyText, int32_t maxLength = -1) : fKind(kind), fMaxLength(maxLength) {}
    virtual ~Filter() = default;

    // The edit replaces [start, end) of the current text with the inserted
    // text; final is set when the user confirms the entry. The base accepts
    // everything.
    virtual bool Accept(const std::string& current, int32_t start, int32_t end, const std::string& inserted,
                        bool final);

    bool IsNumeric() const { return fKind == kDigitsOnly; }
    // -1 for no limit.
    int32_t GetMaxLength() const { return fMaxLength; }

private:
    int32_t fKind;
    int32_t fMaxLength;
};

// A whole number between two bounds, both included. The final check of an
// entry outside them tells the user "Please enter a value between <low>
// and <high>." in an information alert and refuses it.
class NumberRangeFilter : public Filter {
public:
    explicit NumberRangeFilter(std::pair<int32_t, int32_t> bounds);

    bool Accept(const std::string& current, int32_t start, int32_t end, const std::string& inserted,
                bool final) override;

private:
    int32_t fLow;
    int32_t fHigh;
};

// The leading whole number of the text as the C library's atoi reads it
// (white space, a sign, digits; 0 when there are none), held at the ends
// of the 32-bit range instead of overflowing.
int32_t QMTextToInt(const std::string& text);

// The input dialog's answer: the text confirmed (status 0), or status 1
// and an empty text when the user cancelled.
class QMInputDialogResult {
public:
    enum Status : int32_t { kConfirmed = 0, kCancelled = 1 };

    QMInputDialogResult() = default;
    QMInputDialogResult(int32_t status, std::string text) : fStatus(status), fText(std::move(text)) {}

    int32_t GetStatus() const { return fStatus; }
    const std::string& GetText() const { return fText; }
    int32_t GetNumber() const { return QMTextToInt(fText); }

private:
    int32_t fStatus = kCancelled;
    std::string fText;
};
