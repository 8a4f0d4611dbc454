#include "QPSystemColors.h"

#include <QGuiApplication>
#include <QPalette>

#include "QMExitHandlers.h"

namespace {

// The palette roles that play the parts of the cached system colours:
// the shades of a button from light to dark shadow, the text and
// background of a document window, the selection, and the background
// behind document windows (what a multi-document area paints with).
QPalette::ColorRole RoleOf(QMSystemColorKind kind) {
    switch (kind) {
        case QMSystemColorKind::k3DLight: return QPalette::Midlight;
        case QMSystemColorKind::kButtonShadow: return QPalette::Dark;
        case QMSystemColorKind::k3DDarkShadow: return QPalette::Shadow;
        case QMSystemColorKind::kButtonFace: return QPalette::Button;
        case QMSystemColorKind::kWindowText: return QPalette::Text;
        case QMSystemColorKind::kWindow: return QPalette::Base;
        case QMSystemColorKind::kHighlightText: return QPalette::HighlightedText;
        case QMSystemColorKind::kHighlight: return QPalette::Highlight;
        case QMSystemColorKind::kAppWorkspace: return QPalette::Dark;
    }
    return QPalette::Window;
}

}  // namespace

QMColorRef QPReadSystemColor(QMSystemColorKind kind) {
    const QColor color = QGuiApplication::palette().color(QPalette::Active, RoleOf(kind));
    return static_cast<QMColorRef>(color.red()) | (static_cast<QMColorRef>(color.green()) << 8) |
           (static_cast<QMColorRef>(color.blue()) << 16);
}

void QPInstallSystemColorReader() {
    QMColor::SetSystemColorReader(&QPReadSystemColor);
    QMExitHandlers::Add([] { QMColor::SetSystemColorReader(nullptr); });
}
