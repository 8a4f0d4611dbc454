/*
 * Keeps the paragraph runs of a rich text in step with its edits by passing each shift on to the
 * paragraph data.
 */
#include "QMRTText.h"

#include <cctype>

#include "QMAppPrefs.h"
#include "QMKeyEvent.h"

void QMTextParagraphRun::Assign(const QMAbstractParagraphRun& other) {
    CopyFrom(dynamic_cast<const QMTextParagraphRun&>(other));
}

QMRTText::QMRTText(QMUndoMgr* undoMgr, QMTextListener* listener, std::optional<QMPageSize> paper)
    : QMMultiPageText(undoMgr, listener, std::move(paper)) {
    fParagraphData.SetText(this);
}

// Detached while the text is still whole; the paragraph data and then the base are destroyed after
// this body.
QMRTText::~QMRTText() { fParagraphData.SetText(nullptr); }

void QMRTText::TextShifted(int32_t position, int32_t delta) {
    QMMultiPageText::TextShifted(position, delta);
    // The arguments change places: the paragraph data takes the delta first, then the position.
    fParagraphData.TextChanged(delta, position);
}

bool QMRTText::WouldEditOnKey(const QMKeyEvent& event) const {
    const QMKey key = event.GetKey();
    if (IsReadOnly()) return !key.IsArrowKey();
    return key.IsCharacterKey() && std::isalpha(key.GetCharacter()) && !event.IsControlDown() && !event.IsAltDown();
}

bool QMRTText::IsAutoCapitalizeOn() const { return QMAppPrefs::Instance().GetCapitalizeFirstWord(); }
