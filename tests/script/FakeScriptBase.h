/*
 * Gives script tests a text engine with no layout: a line is its whole paragraph and a point
 * resolves to offset 0. Insertion, typing and pasting go through InsertText, removal through
 * Remove, and both keep fText and fStyles at the same length before they call Changed with the
 * place and the signed size of the edit. Style changes go through SetParagraphStyle, while font
 * and paragraph formatting is merely counted. Tests set up and read the public fields directly;
 * writing fText that way skips both the styles and the change call.
 */
#pragma once

// The text beneath a script text, over a plain string: paragraphs end after
// each return (13), every character carries the paragraph style of its
// paragraph, and each edit tells the change client like the text model.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QMFontDesc.h"
#include "QMMemObject.h"
#include "QMDualDialogueBlock.h"
#include "QMParagraphDesc.h"
#include "QMSPTextBase.h"
#include "QMTextPosition.h"

class FakeScriptBase : public QMSPTextBase {
public:
    // fStyles takes its size from fText, not from the moved-from parameter. This relies on fText
    // being declared before fStyles, since members are initialised in the order of declaration.
    explicit FakeScriptBase(std::string text = "") : fText(std::move(text)), fStyles(fText.size(), 0) {}

    // Paragraph style ids, one per paragraph in order.
    void SetParagraphStyles(const std::vector<int32_t>& ids) {
        // Each step moves to the end of the paragraph just styled, which is where the next one
        // starts: for "A\rB" and the ids 3 and 5, offsets 0 to 2 get 3 and offset 2 gets 5.
        // Surplus ids restyle the last paragraph, so the last of them wins; with too few, the
        // remaining paragraphs keep their style.
        int32_t offset = 0;
        for (int32_t id : ids) {
            SetParagraphStyle(QMStyleSheetID::QMStyleSheetIDWithValues(id, id, true), offset);
            offset = GetParagraphRange(offset).GetEnd();
        }
    }

    // The return belongs to the paragraph it ends: in "A\rB" the offsets 0 and 1 give 0 to 2, and
    // the offsets 2 and 3 give 2 to 3. After a final return the end of the text is an empty
    // paragraph of its own, whose start equals its end. Offsets outside the text are clamped to
    // it.
    QMGenericRange<int> GetParagraphRange(int32_t offset) override {
        offset = std::clamp(offset, 0, Length());
        int32_t start = offset;
        while (start > 0 && fText[start - 1] != '\r') --start;
        int32_t end = offset;
        while (end < Length() && fText[end] != '\r') ++end;
        if (end < Length()) ++end;
        return {start, end};
    }
    QMGenericRange<int> GetWordRange(int32_t offset) override { return {offset, offset}; }
    QMGenericRange<int> GetLineRange(int32_t offset) override { return GetParagraphRange(offset); }
    // One page, or pages from the given starts on.
    QMGenericRange<int> GetPageRange(int32_t page) override {
        // An index that has no page start gets the whole text. With the starts 0 and 40, page 0 is
        // 0 to 40 and page 1 runs from 40 to the end of the text.
        if (pageStarts.empty() || page < 0 || page >= static_cast<int32_t>(pageStarts.size())) return {0, Length()};
        const auto next = static_cast<size_t>(page) + 1;
        return {pageStarts[static_cast<size_t>(page)], next < pageStarts.size() ? pageStarts[next] : Length()};
    }
    // Counts forward while the next page has already begun, so the starts must ascend. With the
    // starts 0 and 40, offset 39 is on page 0 and offset 40 on page 1. Without starts the answer
    // is page 0.
    int32_t GetPageIndexAt(int32_t offset) override {
        size_t page = 0;
        while (page + 1 < pageStarts.size() && pageStarts[page + 1] <= offset) ++page;
        return static_cast<int32_t>(page);
    }
    std::string GetPageLabelAt(int32_t offset) override { return std::to_string(GetPageIndexAt(offset) + 1); }
    QMGenericRange<int> GetSelectionRange() override { return fSelection; }
    QMGenericRange<int> GetDocumentRange() override { return {0, Length()}; }
    int32_t GetAnchorOffset(const QMTextPosition& position) override { return position.Resolve(*this); }
    int32_t OffsetAtPoint(const QMPoint&) override { return 0; }
    QMGenericRange<int> GetVisibleRange() override { return {0, Length()}; }
    uint8_t GetCharAt(int32_t offset) override {
        // The cast keeps bytes above 127 positive where char is signed. Zero stands for an offset
        // outside the text.
        return offset >= 0 && offset < Length() ? uint8_t(fText[offset]) : 0;
    }

    int32_t GetTextLength() override { return Length(); }
    std::string GetText(QMGenericRange<int> range) override {
        // The range must lie within the text: substr throws std::out_of_range when the start is
        // past the end.
        return fText.substr(range.GetStart(), range.GetEnd() - range.GetStart());
    }
    void SetSelection(QMGenericRange<int> range) override { fSelection = range; }
    QMStyleSheetID GetStyleSheetID(int32_t offset) override {
        const int32_t id = StyleAt(offset);
        return QMStyleSheetID::QMStyleSheetIDWithValues(id, id, true);
    }
    void SetParagraphStyle(const QMStyleSheetID& id, int32_t offset) override {
        const auto paragraph = GetParagraphRange(offset);
        for (int32_t i = paragraph.GetStart(); i < paragraph.GetEnd(); ++i) fStyles[i] = id.GetParagraphStyleID();
        // An empty last paragraph has no character to carry its style, so the style is kept in
        // fEndStyle. The start equals the length just in that case: in an empty text, or after a
        // final return.
        if (paragraph.GetStart() == Length()) fEndStyle = id.GetParagraphStyleID();
        ++fStyleCalls;
    }
    void InsertText(const std::string& text, QMGenericRange<int> range) override {
        Remove(range);
        const int32_t at = range.GetStart();
        // Looked up after the removal and before the insertion, so the new characters take the
        // style found at that place once the old ones are gone. They all take this one style, even
        // when the text holds returns. Replacing a non-empty range calls Changed twice, first with
        // the negative size and then with the positive one.
        const int32_t style = StyleAt(at);
        fText.insert(static_cast<size_t>(at), text);
        fStyles.insert(fStyles.begin() + at, text.size(), style);
        fSelection = {at + static_cast<int32_t>(text.size()), at + static_cast<int32_t>(text.size())};
        Changed(at, static_cast<int32_t>(text.size()));
    }
    void DeleteRange(QMGenericRange<int> range) override { Remove(range); }
    // The insertion leaves the caret behind the new text, so calls in a row type on from one
    // another, and the first one replaces what was selected.
    void TypeText(const std::string& text) override { InsertText(text, fSelection); }
    QMGenericRange<int> PasteMemObject(const QMMemObject& block, QMGenericRange<int> range) override {
        // Built from pointer and length, so zero bytes in the block are kept.
        const std::string bytes(block.GetData(), static_cast<size_t>(block.GetLength()));
        InsertText(bytes, range);
        return {range.GetStart(), range.GetStart() + block.GetLength()};
    }
    // Drops the font, counts the call and reports success through the comma operator.
    bool SetFontDesc(const QMFontDesc&, QMGenericRange<int>, bool) override { return ++fFormatCalls, true; }
    void ApplyFontDesc(const QMFontDesc& desc, QMGenericRange<int>, bool) override {
        ++fFormatCalls;
        fLastCustomStyle = desc.GetCustomStyle();
    }
    void SetParagraphDesc(const QMParagraphDesc&, QMGenericRange<int>) override { ++fFormatCalls; }
    void SetStyleSheetID(const QMStyleSheetID& id, QMGenericRange<int> range) override {
        // Restyles just the paragraph at the start of the range, even when the range spans
        // several.
        SetParagraphStyle(id, range.GetStart());
    }
    void SetShowInvisibles(bool show) override { fShowInvisibles = show; }
    void SetSmartQuotes(bool on) override { fSmartQuotes = on; }
    bool IsSmartQuotes() override { return fSmartQuotes; }
    void SetBackgroundColor(const QMColor& color) override { fBackground = color; }
    void SetForegroundColor(const QMColor& color) override { fForeground = color; }
    void SetInvisiblesColor(const QMColor& color) override { fInvisibles = color; }
    bool IsActive() override { return fActive; }
    void InvalidateAll() override { ++invalidations; }
    std::shared_ptr<QMDualDialogueBlock> GetDualDialogueAt(int32_t offset) override {
        // Looks for the exact key: an offset further inside the paragraph finds no block.
        auto found = dualDialogues.find(offset);
        return found == dualDialogues.end() ? nullptr : found->second;
    }

    int32_t Length() const { return static_cast<int32_t>(fText.size()); }

    std::string fText;
    // One style id per character of fText, returns included. An edit must change both together, or
    // later characters take the wrong style.
    std::vector<int32_t> fStyles;
    int32_t fEndStyle = 0;
    QMGenericRange<int> fSelection{0, 0};
    bool fShowInvisibles = false;
    bool fSmartQuotes = false;
    bool fActive = true;
    QMColor fBackground, fForeground, fInvisibles;
    int32_t fFormatCalls = 0;
    int32_t fStyleCalls = 0;
    int32_t fLastCustomStyle = 0;
    int32_t invalidations = 0;
    std::vector<int32_t> pageStarts;
    // Dual-dialogue blocks by the offset of the paragraph that holds them.
    std::map<int32_t, std::shared_ptr<QMDualDialogueBlock>> dualDialogues;

private:
    // At the end of the text, an unfinished paragraph passes on the style of its last character,
    // while a finished one leaves it to fEndStyle. For "A\rB" offset 3 gives the style of B; for
    // "A\r" offset 2 gives fEndStyle.
    int32_t StyleAt(int32_t offset) const {
        if (offset < Length()) return fStyles[static_cast<size_t>(std::max(offset, 0))];
        if (Length() > 0 && fText.back() != '\r') return fStyles.back();
        return fEndStyle;
    }
    void Remove(QMGenericRange<int> range) {
        const int32_t n = range.GetEnd() - range.GetStart();
        // An empty or reversed range changes nothing: the selection stays and Changed isn't
        // called.
        if (n <= 0) return;
        fText.erase(static_cast<size_t>(range.GetStart()), static_cast<size_t>(n));
        fStyles.erase(fStyles.begin() + range.GetStart(), fStyles.begin() + range.GetEnd());
        fSelection = {range.GetStart(), range.GetStart()};
        // Comes last, so that whoever is told of the change reads the text, styles and selection
        // as they are after the removal.
        Changed(range.GetStart(), -n);
    }
};
