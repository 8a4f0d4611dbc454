/*
 * Holds the program's one font table, built on first use.
 */
#include "QMFontTable.h"

QMFontTable& QMFontTable::Get() {
    static QMFontTable table;
    return table;
}
