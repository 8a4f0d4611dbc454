#pragma once

// The Format Assistant's pass over a whole script before it prints: every
// paragraph is checked once (all five checks on, nothing ignored) as a
// step-wise job under a progress dialog. When problems are found the
// caret goes before the first of them, the Format Assistant window opens
// on it and printing waits; otherwise printing goes on. A cancelled pass
// asks whether to print all the same.

#include <cstdint>
#include <memory>

#include "QMFormatAssistantCheck.h"
#include "QMIncrementalActionTaker.h"
#include "QMProofreader.h"

class QMSPText;

class QMProofreaderIncrementalActionTaker : public QMIncrementalActionTaker {
public:
    // Paragraphs checked per step.
    static constexpr int32_t kParagraphsPerStep = 400;

    explicit QMProofreaderIncrementalActionTaker(QMSPText& script);

    bool DoStep(int32_t& counter) override;
    // The script's length in characters.
    int32_t GetStepCount() override { return fParagraphs.TextLength(); }
    void OnDone() override {}

    int32_t GetProblemCount() const { return fProblems; }
    // The start of the first paragraph with a problem; -1 for none.
    int32_t GetFirstProblem() const { return fFirst; }
    // Its paragraph's index in the script; -1 for none.
    int32_t GetFirstProblemIndex() const { return fFirstIndex; }
    const QMScriptParagraphs& GetParagraphs() const { return fParagraphs; }

private:
    QMScriptParagraphs fParagraphs;
    QMProofreader fChecks;
    int32_t fNext = 0;
    int32_t fCounted = 0;  // characters reported
    int32_t fProblems = 0;
    int32_t fFirst = -1;
    int32_t fFirstIndex = -1;
};

// The check the print manager runs before a script prints.
class QMFormatAssistantPrintCheck : public QMFormatAssistantCheck {
public:
    bool RunBeforePrinting(QMSPText& text) override;
};

// The question asked when the writer cancels the pass.
inline constexpr const char* kQMFormatAssistantCancelledText =
    "Format Assistant has been cancelled. Do you still want to print?";

// The Format Assistant Options dialog over the print preferences "Print
// Run Format Assistant" and "Print Run Format Assistant Ask": both are
// written back only on OK. Answers what the dialog answered.
int RunFormatAssistantOptions();
