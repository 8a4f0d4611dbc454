#include "QMCollabTexts.h"

#include "QMNumberedStringTable.h"
#include "QMStringResource.h"
#include "QMStringResourceFactory.h"

std::string QMCollabText(int32_t number) {
    if (QMStringResourceFactory::Instance() != nullptr) {
        std::string text = QMStringResource(number).GetString();
        if (!text.empty()) return text;
    }
    return QMNumberedStringTable::BuiltIn().Find(number);
}
