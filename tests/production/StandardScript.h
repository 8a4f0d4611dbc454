/*
 * Builds a script that lays out real pages without a window, then reports where its lines and
 * pages begin. The constructor registers the break rules, makes the text, sizes the page body and
 * turns the elements into paragraph styles. Put inserts paragraphs, gives them those styles and
 * lays them out; Lines reads the engine's line records, and PageStarts reduces them to the first
 * offset on each page. Offsets in `starts` are those of the last Put and do not follow later
 * edits.
 */
#pragma once

// A script over the program's real text object with the standard element
// set, its page-break rules installed, on the body of a default US Letter
// script page (one inch above and below: 648 points) on the deterministic
// test device.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PageBreakRules.h"
#include "QMElementDefaults.h"
#include "QMElementList.h"
#include "QMExitHandlers.h"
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

struct StandardScript {
    static constexpr int32_t kPaperWidth = 612;
    static constexpr int32_t kPaperHeight = 792;

    StandardScript() {
        QMBuildDefaultElement();
        PageBreakRules::Register();
        auto owned = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
        // Taken before the move, which leaves `owned` empty. The script owns the object from then
        // on, so this pointer is good only while the script lives.
        base = owned.get();
        script = std::make_unique<QMScript>(std::move(owned));
        QMSetSPTextPaginatorFactory({});
        SetBody();
        QMElementList& list = script->GetElementList();
        InstallStandardElements(list, QMElementShortcuts::kDigits);
        // Each element becomes a paragraph style of the text.
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            QMElement& element = list.At(i);
            QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescFromSpec(element.GetParagraphSpec());
            // The ID is cleared first, then read back after DefineStyle and stored in the element.
            // Put relies on it to find the style that belongs to an element name.
            paragraph.SetStyleSheetID(QMStyleSheetID());
            Tx().DefineStyle(element.GetFontSpec(), paragraph, QMChangeExisting::kNo);
            element.GetParagraphSpec().SetStyleSheetID(paragraph.GetStyleSheetID());
        }
    }
    ~StandardScript() {
        // The script goes before the exit handlers run, and the engine and platform members are
        // destroyed after both.
        script.reset();
        QMExitHandlers::RunAll();
    }
    StandardScript(const StandardScript&) = delete;
    StandardScript& operator=(const StandardScript&) = delete;

    // The page body between the effective margins of the default page
    // values with every MORE and CONTINUED mark shown.
    void SetBody() {
        const QMPageMargins margins = ComputePageMargins(QMPageValues{}, QMMoreContinued(), {0, 0, 12});
        const TxDocRef document = Document();
        TxDocInfo info;
        TxGetDocInfo(document, &info);
        info.flags |= kTxInfoRepeatDown | kTxInfoFixedPageArea;
        TxSetDocInfo(document, info, true, 0);
        // With the default margins this comes to 648 points, or 54 lines of 12.
        bodyHeight = kPaperHeight - margins.effectiveTop - margins.effectiveBottom;
        const TxRect page{0, 0, bodyHeight, kPaperWidth};
        TxSetAreaRects(document, &page, nullptr);
    }

    QMTxText& Tx() { return base->GetTxText(); }
    QMSPText& Text() { return script->GetText(); }
    TxDocRef Document() { return Tx().GetEngineDocument(); }
    // The result is dereferenced at once, so the name must be one of the installed elements.
    const QMElement& Element(const char* name) { return *script->GetElementList().FindByName(name); }

    // Needs at least one paragraph, since the last return is popped off the joined text, and a
    // script that is still empty, since the offsets are counted from 0.
    void Put(const std::vector<std::pair<std::string, const char*>>& paragraphs) {
        std::string all;
        for (const auto& [chars, name] : paragraphs) all += chars + "\r";
        all.pop_back();
        Tx().InsertText(all, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        int32_t offset = 0;
        starts.clear();
        for (const auto& [chars, name] : paragraphs) {
            starts.push_back(offset);
            Tx().SetParagraphStyle(Element(name).GetParagraphSpec().GetStyleSheetID(), QMTextPosition(offset),
                                   QMKeepBreaks::kYes);
            // The extra one is the return: after "He waits.", nine characters long, the next
            // paragraph starts at 10.
            offset += static_cast<int32_t>(chars.size()) + 1;
        }
        Relayout();
    }

    void Relayout() {
        TxInvalidateAllText(Document());
        Tx().GetPageCount(QMLayout::kUpdate);
        for (int32_t b = 0; b < TxGetTextBlockCount(Document()); ++b)
            TxFindTextBlock(Document(), TxGetTextBlock(Document(), b).start, true, true);
    }

    struct Line {
        int32_t offset;
        int32_t page;
        TxRect rect;
    };
    std::vector<Line> Lines() {
        std::vector<Line> lines;
        for (int32_t b = 0; b < TxGetTextBlockCount(Document()); ++b) {
            TxFindTextBlock(Document(), TxGetTextBlock(Document(), b).start, true, true);
            // Fetched after the find, so that the records read are those of the block as the find
            // left it.
            const TxTextBlock block = TxGetTextBlock(Document(), b);
            // A line with several style runs has several pieces; taking just the piece that starts
            // the line lists it once. Record offsets count from the block's start, so that start
            // is added to give a place in the whole text.
            for (const TxLineRecord& r : TxCopyLineRecords(block))
                if (r.flags != kTxPieceTerminator && (r.flags & kTxPieceLineStart))
                    lines.push_back({block.start + r.offset, r.container, r.rect});
        }
        return lines;
    }
    std::vector<int32_t> PageStarts() {
        std::vector<int32_t> out;
        // No page has this number, so the first line opens a page. Lines at 0, 60 and 120 on pages
        // 0, 0 and 1 give {0, 120}.
        int32_t page = -1;
        for (const Line& line : Lines())
            if (line.page != page) {
                out.push_back(line.offset);
                page = line.page;
            }
        return out;
    }

    // Declared ahead of the script so that platform and engine are up before it is made and
    // outlast it.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMSPTxTextBase* base = nullptr;
    std::unique_ptr<QMScript> script;
    std::vector<int32_t> starts;
    int32_t bodyHeight = 0;
};
