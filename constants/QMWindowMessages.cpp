/*
 * Registers the message's name on the first call and returns the number kept from then, even 0, on
 * later calls.
 */
#include "QMWindowMessages.h"

#include "QMRegisteredNames.h"

uint32_t QMTreeItemDoubleClickedMessage() {
    static const uint32_t number = QMRegisteredNames::Register(kQMTreeItemDoubleClickedName);
    return number;
}
