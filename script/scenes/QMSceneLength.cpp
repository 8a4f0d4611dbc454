#include "QMSceneLength.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "QMMultiPageText.h"
#include "QMPrintAreaInfo.h"
#include "QMSPPageGeometry.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "TxDocument.h"
#include "TxHooks.h"
#include "TxLineRecord.h"
#include "TxMemory.h"
#include "TxTextBlock.h"

namespace {

constexpr int32_t kEighths = 8;

std::string Printed(const char* format, int32_t a, int32_t b = 0) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// The text object beneath a script text, or null.
QMTxText* TxTextOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    return base != nullptr ? &base->GetTxText() : nullptr;
}

// The margins as set: a text object without page data of its own has the
// default ones.
int32_t UsablePageHeightOf(QMTxText& text) {
    QMPageValues page;
    if (auto* pages = dynamic_cast<QMMultiPageText*>(&text)) page = PageValuesOf(pages->GetPageData());
    return UsablePageHeight(page.topMargin, page.bottomMargin);
}

}  // namespace

std::string FormatSceneLength(int32_t height, int32_t pageHeight) {
    const int32_t eighth = pageHeight / kEighths;
    if (height <= 0 || eighth <= 0) return "0";
    const int32_t e = height / eighth + (height % eighth != 0 ? 1 : 0);
    const int32_t pages = e / kEighths;
    const int32_t rest = e % kEighths;
    if (pages == 0) return Printed("%d/8", rest);
    if (rest != 0) return Printed("%d %d/8", pages, rest);
    return Printed("%d", pages);
}

double ParseSceneLength(const std::string& text) {
    const size_t blank = text.find(' ');
    const size_t slash = text.find('/');
    double whole = 0;
    double fraction = 0;
    if (blank != std::string::npos && blank > 0) whole = std::strtod(text.substr(0, blank).c_str(), nullptr);
    if (slash != std::string::npos && slash > 0) {
        const char digit = text[slash - 1];
        const int f = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : 0;
        if (f > 0) fraction = f * 0.125;
    }
    if (blank == std::string::npos && slash == std::string::npos) whole = std::strtod(text.c_str(), nullptr);
    return whole + fraction;
}

namespace {

// The line records of the block that holds an offset, brought up to date as
// the text's line queries bring it: copied once while the block's records
// stay as they were, where a query for each line would copy all the
// block's records again (a scene's lines made that the bulk of a save).
class SceneLineBlock {
public:
    explicit SceneLineBlock(TxDocRef document) : fDocument(document) {}

    // The block holding `offset` (within the text), its records current.
    void Fetch(int32_t offset) {
        fBlock = TxGetTextBlock(fDocument, TxFindTextBlock(fDocument, offset, TxBlockFetch::LoadAndUpdate));
        const uint64_t stamp = fBlock.lines ? TxGetChangeStamp(fBlock.lines) : 0;
        if (fCopied && fBlock.lines == fLinesRef && stamp == fStamp) return;
        fLines = TxCopyLineRecords(fBlock);
        fLinesRef = fBlock.lines;
        fStamp = stamp;
        fCopied = true;
    }

    // The height of the piece that holds `offset`: the last one starting at
    // or before it (0 when none does), as QMTxText::GetLineRect answers.
    int32_t HeightAt(int32_t offset) const {
        int32_t height = 0;
        for (const TxLineRecord& line : fLines) {
            if (line.flags == kTxPieceTerminator || line.offset > offset - fBlock.start) break;
            height = line.rect.bottom - line.rect.top;
        }
        return height;
    }

    // Where the line holding `offset` ends: the next line start in the
    // block, else the block's end; the paragraph's end when no line starts
    // at or before it (the text's line range query answers the same).
    int32_t LineEndAt(int32_t offset, int32_t length) const {
        bool started = false;
        for (const TxLineRecord& line : fLines) {
            if (line.flags == kTxPieceTerminator) break;
            if (!(line.flags & kTxPieceLineStart)) continue;
            if (fBlock.start + line.offset > offset) {
                if (started) return fBlock.start + line.offset;
                break;
            }
            started = true;
        }
        if (started) return fBlock.end;
        int32_t paragraphStart = 0;
        int32_t paragraphEnd = length;
        TxCallHook<kTxHookParagraphBounds>(fDocument, offset, &paragraphStart, &paragraphEnd);
        return paragraphEnd;
    }

private:
    TxDocRef fDocument;
    TxTextBlock fBlock{};
    std::vector<TxLineRecord> fLines;
    TxBlockRef fLinesRef = 0;
    uint64_t fStamp = 0;
    bool fCopied = false;
};

}  // namespace

int32_t MeasureRangeHeight(QMGenericRange<int> range, QMTxText& text) {
    const TxDocRef document = text.GetEngineDocument();
    const int32_t length = text.GetTextLength();
    SceneLineBlock block(document);
    int32_t height = 0;
    int32_t i = range.GetStart();
    while (i < range.GetEnd()) {
        const int32_t offset = std::clamp(i, 0, length);
        block.Fetch(offset);
        height += block.HeightAt(offset);
        const int32_t next = block.LineEndAt(offset, length);
        if (next <= i) break;
        i = next;
    }
    return height;
}

int32_t UsablePageHeight(int32_t topMargin, int32_t bottomMargin) {
    return QMPrintAreaInfo().GetPageRect().height - topMargin - bottomMargin;
}

std::string SceneLengthText(QMGenericRange<int> range, QMTxText& text, int32_t pageHeight) {
    return FormatSceneLength(MeasureRangeHeight(range, text), pageHeight);
}

float SceneLengthInPages(QMGenericRange<int> range, QMTxText& text, int32_t pageHeight) {
    if (pageHeight < kEighths) return 0;
    return static_cast<float>(MeasureRangeHeight(range, text)) / static_cast<float>(pageHeight);
}

std::string QMScriptSceneLengthMeasure::SceneLengthText(QMGenericRange<int> range, QMSPText& text) {
    QMTxText* tx = TxTextOf(text);
    return tx != nullptr ? ::SceneLengthText(range, *tx, UsablePageHeightOf(*tx)) : "0";
}

float QMScriptSceneLengthMeasure::SceneLengthInPages(QMGenericRange<int> range, QMSPText& text) {
    QMTxText* tx = TxTextOf(text);
    return tx != nullptr ? ::SceneLengthInPages(range, *tx, UsablePageHeightOf(*tx)) : 0;
}
