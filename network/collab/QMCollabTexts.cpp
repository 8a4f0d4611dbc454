/*
 * Looks up a numbered text, with the compiled-in one as fallback.
 */
#include "QMCollabTexts.h"

#include "QMNumberedStringTable.h"
#include "QMStringResource.h"

std::string QMCollabText(int32_t number) {
    return QMStringResource::TextOr(number, QMNumberedStringTable::BuiltIn().Find(number));
}
