/*
 * Hands the object to the name visitor first, then translates the margin mark if it is a revision
 * set.
 */
#include "QMRevisionObjectVisitor.h"

#include "QMHighCharacters.h"
#include "QMRevisionObject.h"

void QMRevisionObjectVisitor::Visit(QMStreamObject* object) {
    QMNameObjectVisitor().Visit(object);
    auto* set = dynamic_cast<QMRevisionObject*>(object);
    if (!set) return;
    std::string mark = set->GetMark();
    TranslateHighCharacters(mark);
    set->SetMark(mark);
}
