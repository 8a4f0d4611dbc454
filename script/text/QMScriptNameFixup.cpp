/*
 * Keeps one pass for the whole process in a function-local static, built on first use, so
 * registering it needs no start-up order.
 */
#include "QMScriptNameFixup.h"

#include <utility>

namespace {

QMScriptNameFixup& Fixup() {
    static QMScriptNameFixup fixup;
    return fixup;
}

}  // namespace

void QMSetScriptNameFixup(QMScriptNameFixup fixup) { Fixup() = std::move(fixup); }

void QMFixUpScriptNames(QMSPText& text) {
    if (Fixup()) Fixup()(text);
}
