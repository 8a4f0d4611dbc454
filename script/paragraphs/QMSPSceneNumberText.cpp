/*
 * Answers scene numbering's questions by passing them to the script text and its paragraph data
 * manager, keeping no state of its own beyond the reference to the text. Paragraphs are named by
 * offset and runs by their index in the manager, which is looked up afresh on each call. An index
 * may therefore go stale once runs are added or removed, as CreateRunAt or a write of the
 * paragraph data can do.
 */
#include "QMSPSceneNumberText.h"

#include "QMSPText.h"

int32_t QMSPSceneNumberText::GetTextLength() { return fText.GetTextLength(); }

int32_t QMSPSceneNumberText::GetSelectionStart() { return fText.GetSelectionRange().GetStart(); }

QMGenericRange<int> QMSPSceneNumberText::GetParagraphRange(int32_t offset) { return fText.GetParagraphRange(offset); }

int32_t QMSPSceneNumberText::GetTypeCodeAt(int32_t offset) { return fText.GetTypeCodeAt(offset); }

// The search starts after the paragraph that holds the offset: with paragraphs 0–20, 20–35 and
// 35–60, offset 5 tests 20 and then 35. It gives -1 when none matches.
int32_t QMSPSceneNumberText::FindNextParagraphOfType(int32_t offset, int32_t typeCode) {
    const int32_t length = fText.GetTextLength();
    for (int32_t at = fText.GetParagraphRange(offset).GetEnd(); at < length;) {
        const QMGenericRange<int> paragraph = fText.GetParagraphRange(at);
        if (fText.GetTypeCodeAt(paragraph.GetStart()) == typeCode) return paragraph.GetStart();
        // An empty paragraph makes no progress and would keep the loop here for ever.
        if (paragraph.GetEnd() <= at) break;
        at = paragraph.GetEnd();
    }
    return -1;
}

int32_t QMSPSceneNumberText::GetRunCount() { return fText.GetParagraphDataMgr().GetRunCount(); }

// The index must name an existing run, since the result is dereferenced at once.
QMSPParagraphRun& QMSPSceneNumberText::Run(int32_t index) { return *fText.GetParagraphDataMgr().GetRun(index); }

QMGenericRange<int> QMSPSceneNumberText::GetRunRange(int32_t index) { return Run(index).GetRange(); }

std::string QMSPSceneNumberText::GetRunText(int32_t index, int32_t kind) {
    const QMSPParagraphRun& run = Run(index);
    switch (kind) {
        case QMParDataKind::kSceneNumber: return run.GetNumber();
        case QMParDataKind::kLabel: return run.GetLabel();
        case QMParDataKind::kBookmark: return run.GetBookmark();
        case QMParDataKind::kSummary: return run.GetSummary();
        // An unknown kind reads as empty text, and SetRunText ignores it.
        default: return {};
    }
}

void QMSPSceneNumberText::SetRunText(int32_t index, int32_t kind, const std::string& text) {
    QMSPParagraphRun& run = Run(index);
    switch (kind) {
        case QMParDataKind::kSceneNumber: run.SetNumber(text); break;
        case QMParDataKind::kLabel: run.SetLabel(text); break;
        case QMParDataKind::kBookmark: run.SetBookmark(text); break;
        case QMParDataKind::kSummary: run.SetSummary(text); break;
        default: break;
    }
}

int32_t QMSPSceneNumberText::IndexOfRunAt(int32_t offset, bool forward) {
    return fText.GetParagraphDataMgr().IndexOfRunAt(offset, forward);
}

int32_t QMSPSceneNumberText::IndexOf(const QMSPParagraphRun* run) {
    QMSPParagraphDataMgr& runs = fText.GetParagraphDataMgr();
    for (int32_t i = 0; i < runs.GetRunCount(); ++i)
        if (runs.GetRun(i) == run) return i;
    return -1;
}

int32_t QMSPSceneNumberText::FindRunIndex(int32_t offset) {
    return fText.GetParagraphDataMgr().FindRunIndex(offset);
}

int32_t QMSPSceneNumberText::CreateRunAt(int32_t offset) {
    const QMGenericRange<int> paragraph = fText.GetParagraphRange(offset);
    QMSPParagraphRun* run = fText.GetParagraphDataMgr().CreateRunAt(paragraph.GetStart());
    // Any offset in the paragraph gives a run over all of it: 27 in the paragraph 20–35 gives
    // 20–35.
    run->SetRange(paragraph.GetStart(), paragraph.GetEnd());
    return IndexOf(run);
}
