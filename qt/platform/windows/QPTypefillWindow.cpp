/*
 * Shows the Typefill manager's rows in a list widget and passes what the user does there back out:
 * double clicks and closing to the manager, keys to the text window. Rows and selected index live
 * in the base class and are mirrored in the list, so the overrides update the base first.
 * Placement then measures both copies and the caret of the text window. Installing registers the
 * pop-up with the manager and in a file-wide pointer, and the destructor withdraws both.
 */
#include "QPTypefillWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "QMTypefillMgrImp.h"
#include "QMTxText.h"
#include "QMTextPosition.h"
#include "QPConvert.h"
#include "QPTxWindow.h"

namespace {

// Not an owner: the parent widget deletes the pop-up, and the destructor clears this pointer.
QPTypefillWindow* gInstalled = nullptr;

// Null when no manager exists and also when the instance is of another class.
QMTypefillMgrImp* Manager() { return dynamic_cast<QMTypefillMgrImp*>(QMTypefillMgr::Instance()); }

}  // namespace

QPTypefillWindow::QPTypefillWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus), fList(new QListWidget(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    fList->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fList);
    setWindowTitle(QStringLiteral("Typefill"));
    resize(300, 200);
    QObject::connect(fList, &QListWidget::itemDoubleClicked, this, [] {
        if (QMTypefillMgr* manager = QMTypefillMgr::Instance()) manager->AcceptSelection();
    });
}

QPTypefillWindow::~QPTypefillWindow() {
    // A later Install may have put another pop-up in place, so only a registration that still
    // names this one is withdrawn.
    if (gInstalled == this) gInstalled = nullptr;
    QMTypefillMgrImp* manager = Manager();
    if (manager && manager->GetWindow() == this) manager->SetWindow(nullptr);
}

QPTypefillWindow* QPTypefillWindow::Install(QWidget* owner) {
    QMTypefillMgrImp* manager = Manager();
    if (!manager) return nullptr;
    manager->Init();
    gInstalled = new QPTypefillWindow(owner);
    manager->SetWindow(gInstalled);
    return gInstalled;
}

QPTypefillWindow* QPTypefillWindow::Installed() { return gInstalled; }

void QPTypefillWindow::SetRows(const std::vector<QMTypefillListItem>& rows) {
    QMTypefillWindow::SetRows(rows);
    fList->clear();
    for (const QMTypefillListItem& row : rows) fList->addItem(QPToQString(row.Label()));
    // Other rows can change the height and width, so a pop-up on screen is placed again; a hidden
    // one waits for ShowWindow.
    if (IsVisible()) Place();
}

void QPTypefillWindow::Select(int32_t index) {
    QMTypefillWindow::Select(index);
    // The list follows the index the base class holds after the call, not the argument.
    fList->setCurrentRow(GetSelectedIndex());
}

int32_t QPTypefillWindow::RowsPerPage() const {
    // With an empty list the size hint is -1; the floor of 1 keeps the division valid. A viewport
    // 150 high with rows of 17 gives 8, whole rows only.
    const int row = std::max(1, fList->sizeHintForRow(0));
    return std::max(1, fList->viewport()->height() / row);
}

void QPTypefillWindow::ShowWindow(const std::string& caption) {
    setWindowTitle(QPToQString(caption));
    Place();
    show();
}

QRect QPTypefillWindow::CaretOnScreen() const {
    if (!fTextWindow || !fTextWindow->GetText()) return {};
    QMTxText& text = *fTextWindow->GetText();
    const QMRect caret = text.GetCharRect(QMCoords::kScrolled, QMScaled::kYes,
                                          QMTextPosition(text.GetSelectionRange().GetStart()));
    // A caret without width counts as 1 wide, since Place takes an empty rectangle to mean that
    // there is no caret.
    return QRect(fTextWindow->mapToGlobal(QPoint(caret.x, caret.y)), QSize(std::max(1, caret.width), caret.height));
}

// Below the caret, as high as its rows need up to the set height; above
// the caret when it would reach past the bottom of the screen; always
// inside the screen.
void QPTypefillWindow::Place() {
    QMTypefillMgr* manager = QMTypefillMgr::Instance();
    const QRect caret = CaretOnScreen();
    QScreen* screen = caret.isEmpty() ? QApplication::primaryScreen() : QApplication::screenAt(caret.center());
    // No screen contains a caret scrolled or moved off the desktop, so the primary one serves.
    if (!screen) screen = QApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    QMRect setting = manager ? manager->WindowRect : QMRect();
    if (setting.width <= 0 || setting.height <= 0) setting = QMRect(setting.x, setting.y, 200, 150);
    const bool atCaret = manager && manager->AutoPositionWindow && !caret.isEmpty();
    QPoint anchor = atCaret ? QPoint(caret.left(), caret.bottom() + kBelowCaret) : QPoint(setting.x, setting.y);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int rowHeight = std::max(1, fList->sizeHintForRow(0));
    const int needed = 2 * frame + fList->count() * rowHeight + 2 * frame;
    // The set height is an upper limit, while the set width below is a lower one. With a frame of
    // 1, three rows of 17 need 55, which stays 55 under a limit of 150.
    const int height = std::min(setting.height, std::max(needed, rowHeight + 4 * frame));
    int widest = 0;
    const QFontMetrics metrics(fList->font());
    for (const QMTypefillListItem& row : GetRows())
        widest = std::max(widest, metrics.horizontalAdvance(QPToQString(row.name)));
    const int width = std::max(setting.width, widest + 4 * frame + 24);
    // For a caret at top 700, 16 high, the anchor is 715 + 5 = 720. A height of 150 would reach
    // 870 on a screen ending at 800, so the top becomes 700 - 150 - 32 = 518.
    if (area.top() + area.height() < anchor.y() + height)
        anchor.setY(atCaret ? caret.top() - height - kAboveCaret : anchor.y() - height - kAboveCaret);
    QRect placed(anchor, QSize(width, height));
    // The inner maximum keeps the upper bound from falling below the lower, which std::clamp
    // requires; a pop-up larger than the screen starts at its top left.
    placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - height)));
    placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - width)));
    setGeometry(placed);
}

// Keys belong to the script: the text window takes the focus back and the key.
void QPTypefillWindow::keyPressEvent(QKeyEvent* event) {
    if (!fTextWindow) return QWidget::keyPressEvent(event);
    fTextWindow->setFocus(Qt::OtherFocusReason);
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    QApplication::sendEvent(fTextWindow, &copy);
}

void QPTypefillWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the pop-up alive and registered, also when the main window then
    // declines to close.
    event->ignore();
    if (QMTypefillMgr* manager = QMTypefillMgr::Instance()) manager->Cancel();
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (main) main->close();
}
