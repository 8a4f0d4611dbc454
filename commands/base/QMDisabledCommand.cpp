/*
 * Greys the item out and reports its state as set.
 */
#include "QMDisabledCommand.h"

#include "QMCommandUIObject.h"

bool QMDisabledCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(false);
    return true;
}
