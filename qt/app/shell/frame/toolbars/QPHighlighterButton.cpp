/*
 * Pairs a button that runs the highlighter command with an arrow that first changes the colour.
 * The colour itself is not held here: it lives with QPTxWindow, and the icon is redrawn from there
 * when the widget is made and after a choice. Both ways end in fRun with the same command, which
 * carries no colour.
 */
#include "QPHighlighterButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "QMColorMenuMgrFactory.h"
#include "QMCommandIDs.h"
#include "QPTxWindow.h"

namespace {

// A marker's stroke in the highlighter colour.
QIcon ColourIcon(const QMColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("H"));
    // QColor takes channels from 0 to 255; dividing by 257 brings a 16-bit channel there exactly,
    // as 65535 / 257 = 255 and 0 stays 0.
    painter.fillRect(QRect(1, 12, 14, 4), QColor(colour.GetRed() / 257, colour.GetGreen() / 257, colour.GetBlue() / 257));
    painter.drawRect(QRect(1, 12, 13, 3));
    return QIcon(pixmap);
}

}  // namespace

QPHighlighterButton::QPHighlighterButton(std::function<void(int32_t)> run, QWidget* parent)
    : QWidget(parent), fRun(std::move(run)) {
    setObjectName(QStringLiteral("Highlighter"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fButton = new QToolButton(this);
    fButton->setObjectName(QStringLiteral("HighlighterButton"));
    fButton->setToolTip(QStringLiteral("Highlighter"));
    fButton->setAutoRaise(true);
    fArrow = new QToolButton(this);
    fArrow->setObjectName(QStringLiteral("HighlighterArrow"));
    fArrow->setArrowType(Qt::DownArrow);
    fArrow->setAutoRaise(true);
    fArrow->setFixedWidth(14);
    layout->addWidget(fButton);
    layout->addWidget(fArrow);
    ShowColour();
    connect(fButton, &QToolButton::clicked, this, [this] { fRun(QMCommandIDs::kHighlighter); });
    connect(fArrow, &QToolButton::clicked, this, [this] { ChooseColour(); });
}

void QPHighlighterButton::ShowColour() { fButton->setIcon(ColourIcon(QPTxWindow::GetHighlighterColour())); }

bool QPHighlighterButton::ChooseColour() {
    QMColorMenuMgrFactory* factory = QMColorMenuMgrFactory::Instance();
    const std::unique_ptr<QMColorMenuMgr> menus = factory ? factory->Create() : nullptr;
    if (!menus) return false;
    const QMColor current = QPTxWindow::GetHighlighterColour();
    const QPoint below = fArrow->mapToGlobal(QPoint(0, fArrow->height()));
    QMContextMenu menu;
    const int32_t chosen = menu.PopUpItems(menus->BuildColourItems(current), QMPoint(below.x(), below.y()), 0).commandID;
    // Unlike the colour menus of a selection, choosing the current colour
    // here still highlights: the writer chose it for the selection.
    QMColor colour = QMHighlightColourOf(chosen);
    // The custom dialog opens through the second half of this test and is handed colour to fill.
    // Closing the menu (0) or cancelling the dialog leaves the stored colour, the icon and the
    // selection as they were.
    if (chosen == 0 || (chosen == QMCommandIDs::kHighlightCustom && !menus->ChooseCustomColour(current, colour)))
        return false;
    // Stored first, because ShowColour reads the colour back from QPTxWindow and the command is
    // given none.
    QPTxWindow::SetHighlighterColour(colour);
    ShowColour();
    fRun(QMCommandIDs::kHighlighter);
    return true;
}
