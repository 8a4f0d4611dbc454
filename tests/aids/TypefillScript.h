#pragma once

// A script over the real text engine with the standard screenplay
// elements, each its own paragraph style, its pane active so Typefill
// serves it, for the Typefill tests; `pane` shows it without a window,
// for the script pane's keys.

#include <string>

#include "QMTextPane.h"
#include "RealScriptSupport.h"

class ScriptPaneOver : public QMTextPane {
public:
    explicit ScriptPaneOver(QMTxText& text) : fText(text) {}
    QMTextInterface* GetTextInterface() override { return &fText; }
    QMRect GetFrameRect() override { return QMRect(0, 0, 800, 600); }
    QMRect GetTextRect(const QMRect& frame) override { return frame; }
    QMScrollable* GetScrollable() override { return &fText; }
    void ScrollToSelection() override { fText.ScrollActiveEndIntoView(); }

private:
    QMTxText& fText;
};

struct TypefillScript : RealScript {
    TypefillScript() {
        for (const char* name : {"Scene Heading", "Transition", "General"})
            script->GetElementList().Append(NewElement(name));
        base->SetActive(QMSPTxTextBase::QMActive::kYes);
    }
    // Puts the paragraphs in and the caret at the end of the text.
    void PutAndGoToEnd(const Paragraphs& paragraphs) {
        Put(paragraphs);
        Text().SetSelection({Text().GetTextLength(), Text().GetTextLength()});
    }
    // Puts the paragraphs in and the caret at the end of paragraph `index`.
    void PutWithCaretIn(const Paragraphs& paragraphs, size_t index) {
        const std::vector<int32_t> starts = InsertParagraphs(Tx(), script->GetElementList(), paragraphs);
        const int32_t end = starts[index] + static_cast<int32_t>(paragraphs[index].first.size());
        Text().SetSelection({end, end});
    }
    int32_t Caret() { return Text().GetSelectionRange().GetStart(); }

    ScriptPaneOver pane{Tx()};
};
