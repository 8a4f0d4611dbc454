/*
 * Stands in for a real document by plain arithmetic: an offset divided by the paragraph length
 * gives an index into the type codes, while the run table is searched by start offset. Only
 * offsets link the two tables, so a run's start has to equal the start of its paragraph. The
 * constructor fills them through CreateRunAt and SetRunText, the same calls numbering code uses,
 * and Numbers reads the outcome back for comparison.
 */
#pragma once

// Scene numbering's view of a script over plain tables: paragraphs of ten
// characters each with an element type code, and paragraph runs in offset
// order holding the four per-scene texts.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "QMSceneNumberText.h"

class FakeSceneNumberText : public QMSceneNumberText {
public:
    static constexpr int32_t kLength = 10;

    // One paragraph per type code; a number (when not null) gives the
    // paragraph a run holding it.
    struct Paragraph {
        int32_t typeCode;
        const char* number = nullptr;
    };
    explicit FakeSceneNumberText(const std::vector<Paragraph>& paragraphs) {
        for (const Paragraph& p : paragraphs) {
            types.push_back(p.typeCode);
            // The type code has to be in the table first, because CreateRunAt limits its offset to
            // the current text length. Without it, the third paragraph's offset 20 would be pulled
            // back to 19 and the run would start at 10.
            if (p.number) SetRunText(CreateRunAt(Start(types.size() - 1)), QMParDataKind::kSceneNumber, p.number);
        }
    }

    static int32_t Start(size_t paragraph) { return static_cast<int32_t>(paragraph) * kLength; }
    // The number of each paragraph's run, "-" for a paragraph without one.
    std::vector<std::string> Numbers() {
        std::vector<std::string> numbers;
        for (size_t p = 0; p < types.size(); ++p) {
            const int32_t run = FindRunIndex(Start(p));
            // A run whose number is empty yields an empty string, so it stays distinct from a
            // paragraph without a run.
            numbers.push_back(run < 0 ? "-" : GetRunText(run, QMParDataKind::kSceneNumber));
        }
        return numbers;
    }

    int32_t GetTextLength() override { return Start(types.size()); }
    int32_t GetSelectionStart() override { return selectionStart; }
    QMGenericRange<int> GetParagraphRange(int32_t offset) override {
        // The end of the text counts as part of the last paragraph: with three paragraphs, offset
        // 30 becomes 29 and gives {20, 30}. At least one paragraph is required, since the clamp
        // needs an upper bound not below 0.
        const int32_t p = std::clamp(offset, 0, GetTextLength() - 1) / kLength;
        return {p * kLength, (p + 1) * kLength};
    }
    int32_t GetTypeCodeAt(int32_t offset) override {
        return types[static_cast<size_t>(GetParagraphRange(offset).GetStart() / kLength)];
    }
    int32_t FindNextParagraphOfType(int32_t offset, int32_t typeCode) override {
        // The search starts after the paragraph holding the offset, so that paragraph is not found
        // even if its type matches.
        for (size_t p = static_cast<size_t>(offset / kLength) + 1; p < types.size(); ++p)
            if (types[p] == typeCode) return Start(p);
        return -1;
    }

    int32_t GetRunCount() override { return static_cast<int32_t>(runs.size()); }
    QMGenericRange<int> GetRunRange(int32_t index) override { return {Run(index).start, Run(index).start + kLength}; }
    std::string GetRunText(int32_t index, int32_t kind) override { return Run(index).texts[Kind(kind)]; }
    void SetRunText(int32_t index, int32_t kind, const std::string& text) override {
        Run(index).texts[Kind(kind)] = text;
    }
    // Forward gives the first run that ends after the offset, or the run count if there is none;
    // backward gives the last run starting at or before it, or -1. With runs at 10 and 30, offset
    // 20 gives index 1 forward and 0 backward.
    int32_t IndexOfRunAt(int32_t offset, bool forward) override {
        if (forward) {
            int32_t i = 0;
            while (i < GetRunCount() && Run(i).start + kLength <= offset) ++i;
            return i;
        }
        int32_t i = GetRunCount() - 1;
        while (i >= 0 && Run(i).start > offset) --i;
        return i;
    }
    int32_t FindRunIndex(int32_t offset) override {
        const int32_t start = GetParagraphRange(offset).GetStart();
        for (int32_t i = 0; i < GetRunCount(); ++i)
            if (Run(i).start == start) return i;
        return -1;
    }
    int32_t CreateRunAt(int32_t offset) override {
        const int32_t start = GetParagraphRange(offset).GetStart();
        const auto at = std::ranges::find_if(runs, [start](const FakeRun& run) { return run.start > start; });
        // Taken before the insertion, which invalidates the iterator. Inserting before the first
        // later run keeps the runs in offset order, as IndexOfRunAt requires.
        const auto index = at - runs.begin();
        runs.insert(at, FakeRun{start, {}});
        return static_cast<int32_t>(index);
    }
    const void* GetNotificationSender() const override { return this; }

    std::vector<int32_t> types;
    int32_t selectionStart = -1;

private:
    struct FakeRun {
        int32_t start;
        // Indexed directly by the kind, which must therefore be 0 to 3.
        std::array<std::string, 4> texts;
    };
    static size_t Kind(int32_t kind) { return static_cast<size_t>(kind); }
    FakeRun& Run(int32_t index) { return runs[static_cast<size_t>(index)]; }

    std::vector<FakeRun> runs;
};
