#include "QMScriptNote.h"

#include <algorithm>

#include "QMTxText.h"

bool IsNoteColor(const QMColor& color) { return std::ranges::find(kQMNoteColors, color) != kQMNoteColors.end(); }

QMScriptNote::QMScriptNote() : fText(std::make_shared<QMTxText>(nullptr, nullptr)) {}

void QMScriptNote::SetColor(const QMColor& color) {
    if (IsNoteColor(color)) fColor = color;
}
