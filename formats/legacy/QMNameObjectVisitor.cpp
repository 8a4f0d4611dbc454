/*
 * Reads a visited object's name, translates a copy and stores it back through the setter.
 */
#include "QMNameObjectVisitor.h"

#include "QMHighCharacters.h"
#include "QMNameObject.h"

void QMNameObjectVisitor::Visit(QMStreamObject* object) {
    auto* named = dynamic_cast<QMNameObject*>(object);
    if (!named) return;
    std::string name = named->GetName();
    TranslateHighCharacters(name);
    named->SetName(name);
}
