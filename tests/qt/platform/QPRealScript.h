#pragma once

// A script document's script on the Qt device for the PDF tests: the
// standard elements (12-point Courier Prime), each a paragraph style of
// the text as the script defines it, its page-break rules, on pages of the
// given paper.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PageBreakRules.h"
#include "QMElementDefaults.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "ScriptStyles.h"

struct RealScript {
    explicit RealScript(const char* paper) {
        QMBuildDefaultElement();
        PageBreakRules::Register();
        auto owned = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
        base = owned.get();
        script = std::make_unique<QMScript>(std::move(owned));
        script->GetMoreContinued().SetDocumentDefaults();
        Tx().SetPageSizeByName(paper);
        script->ResetElements();
    }
    ~RealScript() { script.reset(); }
    RealScript(const RealScript&) = delete;
    RealScript& operator=(const RealScript&) = delete;

    QMSPTxText& Tx() { return base->GetTxText(); }
    void Put(const Paragraphs& paragraphs) {
        starts = InsertParagraphs(Tx(), script->GetElementList(), paragraphs);
        Tx().InvalidateView();
        Tx().GetPageCount(QMLayout::kUpdate);
    }
    // The line holding the offset, within its page.
    QMRect LineOnPage(int32_t offset, int32_t page) {
        QMRect line = Tx().GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(offset));
        line.y -= Tx().GetPageAreas(page).body.y - Tx().GetPageAreas(0).body.y;
        return line;
    }

    QMSPTxTextBase* base = nullptr;
    std::unique_ptr<QMScript> script;
    std::vector<int32_t> starts;
};

