/*
 * Draws a cell by asking the list control for the row colour, column alignment, images and cell
 * number, and the model for the text. The number is tried first; only a cell without a usable
 * image index falls through to text.
 */
#include "QPListCellPainter.h"

#include <QPainter>
#include <cmath>

#include "QPCListCtrl.h"

namespace {

constexpr int kTextMargin = 4;

QPoint ImageOrigin(const QRect& cell, const QSize& image, int alignment) {
    const int y = cell.top() + (cell.height() - image.height()) / 2;
    switch (alignment) {
        case 1: return {cell.left() + (cell.width() - image.width()) / 2, y};
        // QRect's right() is the last pixel inside, hence the 1: a 16-pixel image in a cell
        // spanning 0 to 99 starts at 84.
        case 2: return {cell.right() + 1 - image.width(), y};
        default: return {cell.left(), y};
    }
}

}  // namespace

int QPListCellPainter::ImageIndex(double number, size_t imageCount) {
    // Tested before truncation, which would turn -0.5 into index 0.
    if (!std::isfinite(number) || number < 0) return -1;
    const double whole = std::trunc(number);
    // Compared as doubles, so a huge number never reaches the int cast. With three images, 2.9
    // picks index 2 and 3.0 picks none.
    return whole < static_cast<double>(imageCount) ? static_cast<int>(whole) : -1;
}

void QPListCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int row = index.row();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? QPCListCtrl::SelectedRowColour() : QPCListCtrl::RowColour(row));
    const int alignment = fList.AlignmentOf(index.column());
    const std::vector<QPixmap>* images = fList.GetImageList();
    const std::string title = fList.GetColumnTitle(index.column());
    const int image = images ? ImageIndex(fList.GetCellNumber(row, title), images->size()) : -1;
    if (image >= 0) {
        const QPixmap& pixmap = (*images)[size_t(image)];
        painter->drawPixmap(ImageOrigin(option.rect, pixmap.size(), alignment), pixmap);
        return;
    }
    const QRect textRect = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    const QString text = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(textRect, int(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>()), text);
}
