#pragma once

// A text interface that is not a text object: a fixed text whose ranges
// resolve to their offsets clamped into it, and whose edits do nothing.
// Tests use it where code must refuse, or only look at ranges of, a text
// of another kind. Only for test programs that link the text model.

#include <algorithm>
#include <string>
#include <utility>

#include "QMTextInterface.h"
#include "QMTextPosition.h"

class StubTextInterface : public QMTextInterface {
public:
    explicit StubTextInterface(std::string text = {}) : fText(std::move(text)) {}

    bool IsReadOnly() const override { return false; }
    int32_t GetTextLength() const override { return int32_t(fText.size()); }
    std::string GetText(const QMRangeSpec&, QMCaseStyles, QMObjectMarks) override { return fText; }
    void InsertText(const std::string&, const QMRangeSpec&, QMKeepFormat, QMRedraw) override {}
    uint8_t GetCharAt(const QMTextPosition&) override { return fText.empty() ? ' ' : uint8_t(fText[0]); }
    void DeleteText(const QMRangeSpec&) override {}
    QMGenericRange<int> PasteText(QMTextInterface&, const QMRangeSpec&) override { return {}; }
    QMFontDesc GetCharFormat(const QMRangeSpec&) override { return {}; }
    bool SetCharFormat(const QMFontDesc&, const QMRangeSpec&, QMPrepareUndo) override { return false; }
    void SetParagraphFormat(const QMParagraphDesc&, const QMRangeSpec&) override {}
    QMStyleSheetID GetStyleSheetID(const QMRangeSpec&) override { return {}; }
    void DefineStyle(const QMFontSpec&, QMParagraphDesc&, QMChangeExisting) override {}
    void SetParagraphStyle(const QMStyleSheetID&, const QMTextPosition&, QMKeepBreaks) override {}
    QMGenericRange<int> ResolveRange(const QMRangeSpec& range) override {
        const int length = GetTextLength();
        return {std::clamp(range.GetStart(), 0, length), std::clamp(range.GetEnd(), 0, length)};
    }
    int32_t GetOffset(const QMTextPosition& position) override { return position.GetOffset(); }
    void SelectRange(const QMRangeSpec&, QMRedraw) override {}
    bool MoveSelection(const QMSelectionMove&) override { return false; }
    void MoveSelectionBy(int32_t, QMRedraw) override {}
    void SuspendDrawing() override {}
    bool ResumeDrawing(QMRedraw) override { return false; }
    bool IsDrawingSuspended() const override { return false; }
    QMPaintSurface GetPaintSurface() const override { return {}; }
    void SetPaintSurface(const QMPaintSurface&, QMForce) override {}
    QMDrawPrepMgr* GetDisplay() const override { return nullptr; }
    void SetDisplay(QMDrawPrepMgr*) override {}
    QMGenericRange<int> ReplaceText(const std::string&, const QMRangeSpec&) override { return {}; }

private:
    std::string fText;
};
