/*
 * Holds a test engine, a script and its text, and reports on which page each line falls. The
 * constructor defines a style per element and builds the script; Put inserts and styles the
 * paragraphs, then SetPages gives the engine its page height and lays everything out. The query
 * methods read the engine's line records: Lines lays out anew and collects them, and PageStarts
 * and PageOf work from its result. After an edit made directly through Tx, call LayOut or one of
 * those queries before relying on positions.
 */
#pragma once

// A script over the program's real text object, with the six standard
// elements (one line each, no space between paragraphs), its page-break
// rules installed, laid out on pages of a given number of lines on the
// deterministic test device.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PageBreakRules.h"
#include "QMElementDefaults.h"
#include "QMExitHandlers.h"
#include "QMFontSpec.h"
#include "QMRangeSpec.h"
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

using Paragraphs = std::vector<std::pair<std::string, const char*>>;

struct PageScript {
    PageScript() {
        QMBuildDefaultElement();
        PageBreakRules::Register();
        auto owned = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
        // Kept because the move further down gives the text to the script; DefineStyle also needs
        // it before the script exists.
        base = owned.get();
        // Indents in points from the page's left edge; the page is 612 wide.
        const std::pair<const char*, int32_t> kinds[] = {{"Scene Heading", 108}, {"Action", 108},
                                                          {"Character", 266}, {"Parenthetical", 223},
                                                          {"Dialogue", 180}, {"Transition", 432}};
        for (const auto& [name, left] : kinds) {
            QMElement element;
            element.SetName(name);
            element.GetParagraphSpec().SetStyleSheetID(DefineStyle(left));
            elements.push_back(element);
        }
        script = std::make_unique<QMScript>(std::move(owned));
        QMSetSPTextPaginatorFactory({});
        // Appended only now because the list belongs to the script, while the styles had to be
        // defined on the text first.
        for (const QMElement& element : elements) script->GetElementList().Append(element);
    }

    ~PageScript() {
        // The script goes first, then the exit handlers run, and both happen before the engine and
        // platform members are destroyed after this body.
        script.reset();
        QMExitHandlers::RunAll();
    }
    PageScript(const PageScript&) = delete;
    PageScript& operator=(const PageScript&) = delete;

    QMStyleSheetID DefineStyle(int32_t left) {
        QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescWithLeftIndent(left);
        paragraph.SetRightIndent(72);
        const QMFontSpec font("Courier", 12, 0, QMColor(0, 0, 0), QMColor(255, 255, 255), 0, 0);
        base->GetTxText().DefineStyle(font, paragraph, QMChangeExisting::kNo);
        // The ID is read from the paragraph after DefineStyle has seen it; the element keeps it,
        // and Put applies the style through it.
        return paragraph.GetStyleSheetID();
    }
    const QMElement& Element(const char* name) { return *script->GetElementList().FindByName(name); }
    QMTxText& Tx() { return base->GetTxText(); }
    QMSPText& Text() { return script->GetText(); }
    TxDocRef Document() { return Tx().GetEngineDocument(); }

    // Puts the paragraphs in, each with its element, and lays the text out
    // on pages `linesPerPage` lines high.
    void Put(const Paragraphs& paragraphs, int32_t linesPerPage) {
        std::string all;
        for (const auto& [chars, name] : paragraphs) all += chars + "\r";
        // Drops the return after the last paragraph; the list must not be empty.
        all.pop_back();
        Tx().InsertText(all, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        int32_t offset = 0;
        // Starts describe the latest Put only. The text goes in at offset 0 and nothing is
        // removed, so a second Put would leave the old text behind the new.
        starts.clear();
        for (const auto& [chars, name] : paragraphs) {
            starts.push_back(offset);
            Tx().SetParagraphStyle(Element(name).GetParagraphSpec().GetStyleSheetID(), QMTextPosition(offset),
                                   QMKeepBreaks::kYes);
            // One more for the return: paragraphs of 3 and 2 characters start at 0 and 4.
            offset += static_cast<int32_t>(chars.size()) + 1;
        }
        SetPages(linesPerPage);
    }

    void SetPages(int32_t linesPerPage) {
        const TxDocRef document = Document();
        TxDocInfo info;
        TxGetDocInfo(document, &info);
        info.flags |= kTxInfoRepeatDown | kTxInfoFixedPageArea;
        TxSetDocInfo(document, info, true, 0);
        // The order is top, left, bottom, right: ten lines of 12 units would give a bottom of 120.
        // The height is a whole number of lines, so no part of a line is left over on a page.
        const TxRect page{0, 0, linesPerPage * LineHeight(), 612};
        TxSetAreaRects(document, &page, nullptr);
        // Measuring the line height may already have laid the text out in the old area, so those
        // lines must be discarded before the new layout.
        TxInvalidateAllText(document);
        Tx().GetPageCount(QMLayout::kUpdate);
        LayOut();
    }

    void LayOut() {
        // Called for its effect, not its answer: asking for each block by its start makes the
        // engine lay it out. The count is read again on each turn, so a change made by the layout
        // is taken into account.
        for (int32_t b = 0; b < TxGetTextBlockCount(Document()); ++b) TxFindTextBlock(Document(), TxGetTextBlock(Document(), b).start, true, true);
    }

    // The height of one line of the 12-point font on the test device.
    int32_t LineHeight() {
        TxLayoutChange unused;
        (void)unused;
        // Zero means not measured yet. The first line's height is kept for good, which holds
        // because DefineStyle gives every element the same 12-point font. The first block must
        // have a line record.
        if (fLineHeight == 0) {
            LayOut();
            const std::vector<TxLineRecord> records = TxCopyLineRecords(TxGetTextBlock(Document(), 0));
            fLineHeight = records.front().rect.bottom - records.front().rect.top;
        }
        return fLineHeight;
    }

    // Every line: its first offset and its page.
    struct Line {
        int32_t offset;
        int32_t page;
    };
    std::vector<Line> Lines() {
        LayOut();
        std::vector<Line> lines;
        for (int32_t b = 0; b < TxGetTextBlockCount(Document()); ++b) {
            const TxTextBlock block = TxGetTextBlock(Document(), b);
            // A line can consist of several records; only the one flagged as its start is taken,
            // and the closing terminator is passed over. Record offsets count from their block, so
            // the block's start is added.
            for (const TxLineRecord& r : TxCopyLineRecords(block))
                if (r.flags != kTxPieceTerminator && (r.flags & kTxPieceLineStart))
                    lines.push_back({block.start + r.offset, r.container});
        }
        return lines;
    }
    // The first offset of every page.
    std::vector<int32_t> PageStarts() {
        std::vector<int32_t> out;
        // No page has this number, so the first line always opens one. Lines on pages 0, 0, 1, 1,
        // 2 give the offsets of the first, third and fifth line. A page without lines adds no
        // entry.
        int32_t page = -1;
        for (const Line& line : Lines())
            if (line.page != page) {
                out.push_back(line.offset);
                page = line.page;
            }
        return out;
    }
    int32_t PageOf(int32_t offset) {
        int32_t page = -1;
        for (const Line& line : Lines())
            if (line.offset <= offset) page = line.page;
        return page;
    }

    // The platform comes before the engine, and both before the elements and script that use them,
    // since members are destroyed in reverse order.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    std::vector<QMElement> elements;
    std::vector<int32_t> starts;  // paragraph starts
    // Not owned: points into the script, and is stale once that is reset.
    QMSPTxTextBase* base = nullptr;
    std::unique_ptr<QMScript> script;
    int32_t fLineHeight = 0;
};
