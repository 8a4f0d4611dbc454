/*
 * Positions child widgets by anchor flags whenever their host changes size. Registration stores a
 * child's geometry, and the first one also stores the host's size; each resize computes from those
 * stored values, not from the current geometry, so repeated resizes add up no drift. Children are
 * looked up by identifier on every pass, so no pointer to a deleted widget is kept.
 */
#include "QPControlAutosizeMgr.h"

#include <QVariant>

namespace {

const char* const kControlID = "QPControlID";

}  // namespace

void QPSetControlID(QWidget& control, int32_t identifier) { control.setProperty(kControlID, identifier); }

QWidget* QPFindControl(const QWidget& host, int32_t identifier) {
    for (QWidget* child : host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant id = child->property(kControlID);
        // The validity test matters for identifier 0: a child without the property would read as 0
        // and match.
        if (id.isValid() && id.toInt() == identifier) return child;
    }
    return nullptr;
}

std::optional<QPControlAutosizeMgr::Entry> QPControlAutosizeMgr::AddControl(int32_t identifier, int32_t flags) {
    const QWidget* control = QPFindControl(fHost, identifier);
    if (!control) return std::nullopt;
    // Later registrations share this reference, so register all controls before the host changes
    // size again.
    if (fControls.empty()) fReference = fHost.size();
    const Entry entry{control->geometry(), flags};
    fControls[identifier] = entry;
    return entry;
}

void QPControlAutosizeMgr::RemoveControl(int32_t identifier) { fControls.erase(identifier); }

void QPControlAutosizeMgr::ResizeControls() {
    // A host registered at 400 and now 460 wide gives 60: a move-right control at 300 goes to 360.
    const int dW = fHost.width() - fReference.width();
    const int dH = fHost.height() - fReference.height();
    for (const auto& [identifier, entry] : fControls) {
        QWidget* control = QPFindControl(fHost, identifier);
        if (!control) continue;
        const QRect& from = entry.rect;
        const int x = from.left() + (entry.flags & kQPAnchorMoveRight ? dW : 0);
        const int y = from.top() + (entry.flags & kQPAnchorMoveDown ? dH : 0);
        const int width = from.width() + (entry.flags & kQPAnchorStretchRight ? dW : 0);
        const int height = from.height() + (entry.flags & kQPAnchorStretchDown ? dH : 0);
        // A host that shrinks by 80 would leave a stretching control 50 wide at -30, hence the
        // floor of zero.
        control->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    }
}

QPCWndWithAutosize::QPCWndWithAutosize(QWidget* parent)
    : QWidget(parent), fLayout(std::make_unique<QPControlAutosizeMgr>(*this)) {}

void QPCWndWithAutosize::AddAutosizeControl(int32_t identifier, int32_t flags) {
    fLayout->AddControl(identifier, flags);
}

void QPCWndWithAutosize::MoveAndResetLayout(int x, int y, int width, int height) {
    // The move is made under the old layout, which is then forgotten.
    setGeometry(x, y, width, height);
    fLayout = std::make_unique<QPControlAutosizeMgr>(*this);
}

void QPCWndWithAutosize::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fLayout->ResizeControls();
}
