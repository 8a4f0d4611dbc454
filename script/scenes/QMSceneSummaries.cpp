#include "QMSceneSummaries.h"

#include <algorithm>
#include <stdexcept>

#include "QMEmbeddedRef.h"
#include "QMParagraphRun.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMSceneRangeSpec.h"
#include "QMSceneSummaryEmbedRef.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"
#include "QMTxText.h"

namespace {

// The bracket both conversions share: no drawing, no revision tracking (the
// embeds are not the writer's edits), the text editable for the time being,
// and the selection as it was at the end (clamped, since the text may have
// grown or shrunk meanwhile).
class ConversionScope {
public:
    explicit ConversionScope(QMSPText& text)
        : fTx(QMTxTextOf(text)),
          fRevisions(text.GetTextData().GetRevisionMgr()),
          fSelection(fTx.GetSelectionRange()),
          fRevisionMode(fRevisions.GetRevisionMode()),
          fReadOnly(fTx.IsReadOnly()),
          fHold(fTx, QMRedraw::kNo) {
        fRevisions.SetRevisionMode(false);
        fTx.SetReadOnly(false);
    }
    ~ConversionScope() {
        fTx.SetReadOnly(fReadOnly);
        fRevisions.SetRevisionMode(fRevisionMode);
        const int32_t length = fTx.GetTextLength();
        const int32_t start = std::clamp(fSelection.GetStart(), 0, length);
        const int32_t end = std::clamp(fSelection.GetEnd(), start, length);
        fTx.SelectRange(QMRangeSpec(start, end), QMRedraw::kNo);
    }
    ConversionScope(const ConversionScope&) = delete;
    ConversionScope& operator=(const ConversionScope&) = delete;

    QMTxText& Tx() { return fTx; }

private:
    QMTxText& fTx;
    QMRevisionMgr& fRevisions;
    QMGenericRange<int> fSelection;
    bool fRevisionMode;
    bool fReadOnly;
    QMTextUpdateHold fHold;
};

QMGenericRange<int> SceneAt(QMSPText& text, int32_t offset) {
    return text.Resolve(QMSceneRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(offset)));
}

// Where the paragraph's text ends: before its return, if it has one.
int32_t TextEndOf(QMTxText& tx, QMGenericRange<int> paragraph) {
    const int32_t end = paragraph.GetEnd();
    if (end > paragraph.GetStart() && tx.GetCharAt(end - 1) == '\r') return end - 1;
    return end;
}

}  // namespace

QMTxText& QMTxTextOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    if (base == nullptr) throw std::logic_error("QMSceneSummaries: the script text has no text object beneath it");
    return base->GetTxText();
}

void PrepareSceneSummariesForSaving(QMSPText& text) {
    ConversionScope scope(text);
    QMTxText& tx = scope.Tx();
    QMSPParagraphDataMgr& runs = text.GetParagraphDataMgr();
    for (int32_t g = 0; g < tx.GetTextLength();) {
        QMGenericRange<int> scene = SceneAt(text, g);
        const QMGenericRange<int> paragraph = tx.GetParagraphRange(scene.GetStart());
        // Every heading's summary is kept, however short its text: a summary
        // left out here would be lost by the save.
        if (const QMSPParagraphRun* run = RunOf(runs.FindRun(paragraph.GetStart()))) {
            const int32_t at = TextEndOf(tx, paragraph);
            tx.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(at), QMRedraw::kNo);
            tx.InsertEmbeddedRef(QMSceneSummaryEmbedRef(run->GetSummary()), QMTextPosition(at));
            scene = SceneAt(text, g);
        }
        // A scene always moves the walk on, even an empty one.
        g = std::max(scene.GetEnd(), g + 1);
    }
}

void RestoreSceneSummaries(QMSPText& text) {
    ConversionScope scope(text);
    QMTxText& tx = scope.Tx();
    QMSPParagraphDataMgr& runs = text.GetParagraphDataMgr();
    for (int32_t q = 0;;) {
        QMSceneSummaryEmbedRef found;
        q = tx.FindEmbeddedRef(found, q, QMEmbeddedRefKind::kSceneSummary);
        if (q < 0) break;
        const QMGenericRange<int> paragraph = tx.GetParagraphRange(q);
        QMSPParagraphRun* run = RunOf(runs.FindRun(q));
        if (run == nullptr) {
            run = runs.CreateRunAt(paragraph.GetStart());
            run->SetRange(paragraph.GetStart(), paragraph.GetEnd());
        }
        run->SetSummary(found.GetSummary());
        tx.DeleteRangeRaw(QMRangeSpec(q, std::min(q + 2, tx.GetTextLength())));
    }
}

QMSceneSummariesForSaving::QMSceneSummariesForSaving(QMSPText& text) : fText(text) {
    try {
        PrepareSceneSummariesForSaving(text);
    } catch (...) {
        // Whatever was embedded before the failure goes back into the runs.
        RestoreSceneSummaries(text);
        throw;
    }
}

QMSceneSummariesForSaving::~QMSceneSummariesForSaving() {
    try {
        RestoreSceneSummaries(fText);
    } catch (...) {
        // A destructor must not throw; the restore of a text that took the
        // embeds cannot fail short of running out of memory.
    }
}
