/*
 * Feeds the background spell check of one text. Notifications from that text arrive in Notify,
 * which hands invalidated ranges to OnInvalidateRange; from there they enter the pending sets of
 * QMTextProcessor as resolved offsets. The remaining methods pass their work straight to the spell
 * check held by the base class.
 */
#include "QMAutoSpellChecker.h"

#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMProgramRangeSpecs.h"
#include "QMTextInterface.h"

QMAutoSpellChecker::QMAutoSpellChecker(QMTextInterface& text, std::shared_ptr<QMSpellCheck> spellCheck)
    : QMSpellCheckProcessor(std::move(spellCheck)), fText(text) {
    GetSpellCheck().SetOwnerMarker(QMSpellCheck::kOwnedByChecker);
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    center->AddObserver(this, QMSpellingInvalidateRangeMessage::kName, fText.AsSender());
    center->AddObserver(this, "Spelling Options Changed", fText.AsSender());
}

QMAutoSpellChecker::~QMAutoSpellChecker() { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }

void QMAutoSpellChecker::Notify(const QMNotification& notification) {
    if (notification.GetSender() != fText.AsSender()) return;
    const auto* message = dynamic_cast<const QMSpellingInvalidateRangeMessage*>(notification.GetMessage());
    if (message != nullptr) OnInvalidateRange(*message);
}

void QMAutoSpellChecker::IgnoreRange(const QMGenericRange<int>& range) {
    GetSpellCheck().AddIgnoredRange(range);
    GetSpellCheck().InvalidateRange(QMProgramRangeSpecs::Visible(), true);
}

void QMAutoSpellChecker::ResetEngine() { GetSpellCheck().ResetEngineState(0); }

QMSpellingResult QMAutoSpellChecker::FindMisspelling(const QMGenericRange<int>& range) {
    return GetSpellCheck().FindNextMisspelling(QMRangeSpec(range), 0);
}

void QMAutoSpellChecker::OnInvalidateRange(const QMSpellingInvalidateRangeMessage& message) {
    QMSpellCheck* sender = message.GetSpellCheck();
    // A message that names no spell check is accepted, as is one from this checker's own or from a
    // spell check with a different owner marker. Ranges of another checker are dropped, or both
    // checkers would queue the same work.
    if (sender != &GetSpellCheck() && sender != nullptr && sender->GetOwnerMarker() == QMSpellCheck::kOwnedByChecker)
        return;
    AddPendingRange(fText.ResolveRange(message.GetRange()), message.GetPendingSet());
}
