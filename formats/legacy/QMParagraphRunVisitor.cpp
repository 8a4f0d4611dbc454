/*
 * Passes three texts of a paragraph run through one get, translate and set helper, so each changes
 * by way of the run's own accessors.
 */
#include "QMParagraphRunVisitor.h"

#include <string>

#include "QMException.h"
#include "QMHighCharacters.h"
#include "QMParagraphRun.h"

namespace {

template <class Get, class Set>
void Translate(QMSPParagraphRun& run, Get get, Set set) {
    std::string text = (run.*get)();
    TranslateHighCharacters(text);
    (run.*set)(text);
}

}  // namespace

void QMParagraphRunVisitor::Visit(QMStreamObject* object) {
    // Null has to leave before the cast, which would also give null for it and so end in the
    // exception.
    if (!object) return;
    auto* run = dynamic_cast<QMSPParagraphRun*>(object);
    if (!run) throw QMException("Only paragraph runs can be converted as paragraph data", 0);
    Translate(*run, &QMSPParagraphRun::GetLabel, &QMSPParagraphRun::SetLabel);
    Translate(*run, &QMSPParagraphRun::GetNumber, &QMSPParagraphRun::SetNumber);
    Translate(*run, &QMSPParagraphRun::GetBookmark, &QMSPParagraphRun::SetBookmark);
}
