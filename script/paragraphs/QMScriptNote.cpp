/*
 * Holds a note's content and the palette lookups; the colour, type, name and text setters go
 * through Touch to stamp the time.
 */
#include "QMScriptNote.h"

#include <algorithm>

#include <boost/date_time/posix_time/conversion.hpp>

#include "QMProcessClock.h"
#include "QMTxText.h"

bool IsNoteColor(const QMColor& color) { return std::ranges::find(kQMNoteColors, color) != kQMNoteColors.end(); }

QMScriptNote::QMScriptNote() : fText(std::make_shared<QMTxText>(nullptr, nullptr)) {}

QMColor QMScriptNote::ColorForIndex(int32_t index) {
    if (index < 1 || index > static_cast<int32_t>(kQMNoteColors.size())) return QMColor();
    return kQMNoteColors[static_cast<size_t>(index - 1)];
}

int32_t QMScriptNote::IndexOfColor(const QMColor& color) {
    const auto found = std::ranges::find(kQMNoteColors, color);
    // Colours count from 1, so the third slot, yellow, gives 3, and 0 stays free for no match.
    return found == kQMNoteColors.end() ? 0 : static_cast<int32_t>(found - kQMNoteColors.begin()) + 1;
}

void QMScriptNote::Touch() {
    // The cast keeps whole seconds, so changes within the same second get the same stamp.
    fModified = boost::posix_time::from_time_t(static_cast<std::time_t>(QMProcessClock::WallSeconds()));
}

void QMScriptNote::SetColor(const QMColor& color) {
    if (!IsNoteColor(color)) return;
    Touch();
    fColor = color;
}

void QMScriptNote::SetType(const std::string& type) {
    Touch();
    fType = type;
}

void QMScriptNote::SetName(const std::string& name) {
    Touch();
    fName = name;
}

void QMScriptNote::SetText(const QMTxText& source) {
    Touch();
    // A body of its own: copies of this note no longer share the old one.
    auto body = std::make_shared<QMTxText>(nullptr, nullptr);
    body->Assign(source);
    // Swapping the body in after the copy lets the source be this note's own text.
    fText = std::move(body);
}
