#pragma once

// A script over the program's real text object, its page-break rules
// installed, laid out on repeating pages of the paper's width, on whatever
// graphics platform is installed when it is made. Header only, for programs
// that link the production library (tests and benchmarks).
//
//   ScriptOnPages s(ScriptElements::kStandard, ScriptOnPages::StandardBodyHeight());
//   s.Insert({{"INT. KITCHEN - NIGHT", "Scene Heading"}, {"He waits.", "Action"}});
//   s.LayOut();
//   s.PageStarts();  // the first offset of every page

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PageBreakRules.h"
#include "QMElementDefaults.h"
#include "QMElementList.h"
#include "QMExitHandlers.h"
#include "QMFontSpec.h"
#include "QMMoreContinued.h"
#include "QMRangeSpec.h"
#include "QMSPPageGeometry.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxInvalidate.h"
#include "TxTestGraphics.h"
#include "TxTextBlock.h"
#include "ScriptStyles.h"

enum class ScriptElements {
    // The program's standard element set with its own fonts, indents and
    // spacing.
    kStandard,
    // Six elements of 12-point Courier, one line each with no space
    // between paragraphs, at the standard indents.
    kSingleLine,
};

class ScriptOnPages {
public:
    static constexpr int32_t kPaperWidth = 612;
    static constexpr int32_t kPaperHeight = 792;

    // With a body height, the pages are set before the elements' styles are
    // defined, so that their indents are taken within that page.
    explicit ScriptOnPages(ScriptElements elements, std::optional<int32_t> bodyHeight = std::nullopt) {
        QMBuildDefaultElement();
        PageBreakRules::Register();
        auto owned = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
        base = owned.get();
        script = std::make_unique<QMScript>(std::move(owned));
        QMSetSPTextPaginatorFactory({});
        if (bodyHeight) SetPageArea(*bodyHeight);
        if (elements == ScriptElements::kStandard)
            script->ResetElements();
        else
            AddSingleLineElements();
    }
    ~ScriptOnPages() {
        script.reset();
        QMExitHandlers::RunAll();
    }
    ScriptOnPages(const ScriptOnPages&) = delete;
    ScriptOnPages& operator=(const ScriptOnPages&) = delete;

    QMSPTxText& Tx() { return base->GetTxText(); }
    QMSPText& Text() { return script->GetText(); }
    TxDocRef Document() { return Tx().GetEngineDocument(); }
    const QMElement& Element(const char* name) { return *script->GetElementList().FindByName(name); }

    // Puts the paragraphs in, each with its element, and notes where each
    // starts; lays nothing out.
    void Insert(const Paragraphs& paragraphs) { starts = InsertParagraphs(Tx(), script->GetElementList(), paragraphs); }

    // The body of a default US Letter script page: between the effective
    // margins of the default page values with every MORE and CONTINUED
    // mark shown (one inch above and below: 648 points).
    static int32_t StandardBodyHeight() {
        const QMPageMargins margins = ComputePageMargins(QMPageValues{}, QMMoreContinued(), {0, 0, 12});
        return kPaperHeight - margins.effectiveTop - margins.effectiveBottom;
    }

    // Pages whose body is `height` points high and the paper's width,
    // repeating down; the page keeps the script's margins above and below
    // the body.
    void SetPageArea(int32_t height) {
        height += Tx().GetTopReserve() + Tx().GetBottomReserve();
        const TxDocRef document = Document();
        TxDocInfo info;
        TxGetDocInfo(document, &info);
        info.flags |= kTxInfoRepeatDown | kTxInfoFixedPageArea;
        TxSetDocInfo(document, info, true, 0);
        const TxRect page{0, 0, height, kPaperWidth};
        TxSetAreaRects(document, &page, nullptr);
    }

    // Every text block laid out, so that every page end is decided.
    void LayOut() {
        for (int32_t b = 0; b < TxGetTextBlockCount(Document()); ++b)
            TxFindTextBlock(Document(), TxGetTextBlock(Document(), b).start, TxBlockFetch::LoadAndUpdate);
    }
    // The whole text laid out again from scratch, the page count first.
    void Relayout() {
        TxInvalidateAllText(Document());
        Tx().GetPageCount(QMLayout::kUpdate);
        LayOut();
    }

    // Every line: its first offset, its page and its rectangle.
    struct Line {
        int32_t offset;
        int32_t page;
        TxRect rect;
    };
    std::vector<Line> Lines() {
        LayOut();
        std::vector<Line> lines;
        for (int32_t b = 0; b < TxGetTextBlockCount(Document()); ++b) {
            const TxTextBlock block = TxGetTextBlock(Document(), b);
            for (const TxLineRecord& r : TxCopyLineRecords(block))
                if (r.flags != kTxPieceTerminator && (r.flags & kTxPieceLineStart))
                    lines.push_back({block.start + r.offset, r.container, r.rect});
        }
        return lines;
    }
    // The first offset of every page.
    std::vector<int32_t> PageStarts() {
        std::vector<int32_t> out;
        int32_t page = -1;
        for (const Line& line : Lines())
            if (line.page != page) {
                out.push_back(line.offset);
                page = line.page;
            }
        return out;
    }
    // The page of the line that holds the offset.
    int32_t PageOf(int32_t offset) {
        int32_t page = -1;
        for (const Line& line : Lines())
            if (line.offset <= offset) page = line.page;
        return page;
    }

    QMTxEngineScope engine;
    QMSPTxTextBase* base = nullptr;
    std::unique_ptr<QMScript> script;
    std::vector<int32_t> starts;  // paragraph starts, as Insert put them

private:
    void AddSingleLineElements() {
        // Left indents in points from the page's left edge.
        const std::pair<const char*, int32_t> kinds[] = {{"Scene Heading", 108}, {"Action", 108},
                                                          {"Character", 266}, {"Parenthetical", 223},
                                                          {"Dialogue", 180}, {"Transition", 432}};
        // The right indent is the paper's width: lines run to the paper's edge.
        for (const auto& [name, left] : kinds)
            script->GetElementList().Append(DefineCourierElement(Tx(), name, left, kPaperWidth));
    }
};

// The deterministic test device; as the first base of a fixture that is
// also a ScriptOnPages, it is installed before the script's engine starts.
struct TestDeviceFirst {
    TxTestPlatformScope platform;
};
