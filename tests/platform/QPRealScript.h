/*
 * Builds a complete script for the tests to lay out, export and measure. The constructor registers
 * the break rules, makes the text and the script around it, sets the paper and gives each element
 * a paragraph style. Put then fills the text, styles it by element name and paginates it; after
 * that, starts and LineOnPage tell where each paragraph and line stands.
 */
#pragma once

// A script document's script on the Qt device for the PDF tests: the
// standard elements (12-point Courier Prime), each a paragraph style of
// the text, its page-break rules, on pages of the given paper.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PageBreakRules.h"
#include "QMElementDefaults.h"
#include "QMElementList.h"
#include "QMRangeSpec.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMTextPosition.h"

struct RealScript {
    explicit RealScript(const char* paper) {
        QMBuildDefaultElement();
        PageBreakRules::Register();
        auto owned = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
        // Taken before the move below hands the text to the script. The script owns it from then
        // on, so base is valid only as long as the script is.
        base = owned.get();
        script = std::make_unique<QMScript>(std::move(owned));
        script->GetMoreContinued().SetDocumentDefaults();
        Tx().SetPageSizeByName(paper);
        QMElementList& list = script->GetElementList();
        InstallStandardElements(list, QMElementShortcuts::kDigits);
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            QMElement& element = list.At(i);
            QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescFromSpec(element.GetParagraphSpec());
            // Cleared so that the style gets an ID of its own; the ID is read back after
            // DefineStyle and stored in the element, where Put looks it up.
            paragraph.SetStyleSheetID(QMStyleSheetID());
            Tx().DefineStyle(element.GetFontSpec(), paragraph, QMChangeExisting::kNo);
            element.GetParagraphSpec().SetStyleSheetID(paragraph.GetStyleSheetID());
        }
    }
    ~RealScript() { script.reset(); }
    RealScript(const RealScript&) = delete;
    RealScript& operator=(const RealScript&) = delete;

    QMSPTxText& Tx() { return base->GetTxText(); }
    void Put(const std::vector<std::pair<std::string, const char*>>& paragraphs) {
        std::string all;
        for (const auto& [chars, name] : paragraphs) all += chars + "\r";
        // The return separates paragraphs and does not end the last one. The list must hold at
        // least one paragraph, since pop_back needs a character to remove.
        all.pop_back();
        Tx().InsertText(all, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        int32_t offset = 0;
        for (const auto& [chars, name] : paragraphs) {
            // Offsets count the return after each paragraph: "ABC" and "DE" start at 0 and 4. The
            // list is not cleared, so call Put once per script.
            starts.push_back(offset);
            // The result is dereferenced unchecked: each name must be that of an element in the
            // list.
            const QMElement& element = *script->GetElementList().FindByName(name);
            Tx().SetParagraphStyle(element.GetParagraphSpec().GetStyleSheetID(), QMTextPosition(offset),
                                   QMKeepBreaks::kYes);
            offset += static_cast<int32_t>(chars.size()) + 1;
        }
        Tx().InvalidateView();
        Tx().GetPageCount(QMLayout::kUpdate);
    }
    // The line holding the offset, within its page.
    QMRect LineOnPage(int32_t offset, int32_t page) {
        QMRect line = Tx().GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(offset));
        // Takes off the distance between this page's body and the first one's. With bodies at 72
        // and 864, a line at 876 on the second page becomes 876 - 792 = 84.
        line.y -= Tx().GetPageAreas(page).body.y - Tx().GetPageAreas(0).body.y;
        return line;
    }

    QMSPTxTextBase* base = nullptr;
    std::unique_ptr<QMScript> script;
    std::vector<int32_t> starts;
};

