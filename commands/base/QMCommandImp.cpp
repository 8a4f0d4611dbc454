/*
 * Supplies the default update, which reports the item's state as unset.
 */
#include "QMCommandImp.h"

bool QMCommandImp::UpdateCommandUI(QMCommandUIObject&) { return false; }
