// The text window's drawing: the whole window or only its changed part,
// from the text into the window's image, with the pages' paper colours,
// the selection of a window without the focus and the ruler's guide line.

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

#include "QMMultiPageText.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPGraphicsPlatform.h"
#include "QPTextPaneDragAndDrop.h"
#include "QPTxGraphics.h"
#include "QPTxWindow.h"
#include "TxGraphicsPlatform.h"

// The whole window is drawn at its next paint, once however many reasons
// come before it (a new text, a resize as the frame lays itself out, the
// focus arriving): a window not shown yet is never drawn at all.
void QPTxWindow::Redraw() {
    if (!fText || !HasArea()) return;
    // The text learns the window's size now, so that the scroll bars
    // (a horizontal one shown or not changes the window's height) are
    // right before the first paint.
    InstallSurface();
    MarkStale();
    UpdateScrollBars();
}

void QPTxWindow::DrawAll() {
    InstallSurface();
    // What the engine draws from here on is this drawing, not a change.
    fRedrawing = true;
    fStale = false;
    fChanged = QRegion();
    QImage& image = BackingImage();
    image.fill(Qt::white);
    {
        QMGraphics graphics(std::make_shared<QPTxGraphics>(fText->GetEngineDocument()));
        const HoldingText drawing(this);
        fText->Draw(graphics);
        fText->DrawHighlightAgain();
    }
    ShowPageColors(image, rect());
    fRedrawing = false;
    UpdateScrollBars();
}

// A page drawn on white takes its own colour (a revised page's paper)
// under its ink: multiplied, white becomes the page's colour, black stays
// black and every shade of a letter's edge is the shade printed over that
// paper, as the PDF fills the page first and draws its text over it.
void QPTxWindow::ShowPageColors(QImage& image, const QRect& area) {
    auto* pages = dynamic_cast<QMMultiPageText*>(fText);
    if (!pages) return;
    const std::vector<QMMultiPageText::ColoredPage> colored =
        pages->GetColoredPagesIn(QMRect(area.x(), area.y(), area.width(), area.height()));
    if (colored.empty()) return;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const QMMultiPageText::ColoredPage& page : colored) {
        const QRect sheet = QRect(page.rect.x, page.rect.y, page.rect.width, page.rect.height) & area;
        painter.fillRect(sheet, QColor(page.color.GetRed() >> 8, page.color.GetGreen() >> 8, page.color.GetBlue() >> 8));
    }
}

// The changed part is drawn from the text into an image of its own, on
// white, and only that part is copied into the window's image. Whatever
// the drawing puts outside the part (a header that meets it is drawn
// whole, the selection's highlight over the whole window) stays out of
// the window, so its pixels are those of a whole drawing.
void QPTxWindow::DrawChanged() {
    const QRect area = fChanged.boundingRect() & rect();
    fChanged = QRegion();
    if (area.isEmpty()) return;
    // While the engine holds the window's context it draws into the
    // window's own image: all of it is drawn (and shown) anew then.
    // So does a change around the lines, such as a page's colour.
    if (const auto* platform = dynamic_cast<const QPGraphicsPlatform*>(&TxGetGraphicsPlatform());
        !platform || platform->IsDrawingInto(fWindowId) || fText->NeedsWholeDrawing()) {
        DrawAll();
        update();
        return;
    }
    InstallSurface();
    fRedrawing = true;
    QImage& image = BackingImage();
    if (fApart.size() != image.size() || fApart.format() != image.format()) fApart = QImage(image.size(), image.format());
    {
        QPainter blank(&fApart);
        blank.setCompositionMode(QPainter::CompositionMode_Source);
        blank.fillRect(area, Qt::white);
    }
    {
        const DrawingApart apart(*this, fApart);
        QMGraphics graphics(std::make_shared<QPTxGraphics>(fText->GetEngineDocument()));
        const HoldingText drawing(this);
        fText->DrawArea(graphics, QMRect(area.x(), area.y(), area.width(), area.height()));
        fText->DrawHighlightAgain();
    }
    ShowPageColors(fApart, area);
    {
        QPainter copy(&image);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(area.topLeft(), fApart, area);
    }
    fRedrawing = false;
    UpdateScrollBars();
}

void QPTxWindow::MarkStale() {
    if (fRedrawing) return;
    fStale = true;
    update();
}

// A change over most of the window (a scroll, a new layout) draws all of
// it: a part that large costs as much.
void QPTxWindow::MarkChanged(const QRect& rect) {
    if (fRedrawing || fStale) return;
    fChanged += rect & this->rect();
    const QRect bounds = fChanged.boundingRect();
    if (int64_t(bounds.width()) * bounds.height() * 2 > int64_t(width()) * height()) {
        fChanged = QRegion();
        MarkStale();
        return;
    }
    // The paint draws the part's bounds anew (DrawChanged): all of them
    // are shown again, also between two parts far apart.
    update(bounds);
}

// The window's own drawing (in its paint) shows what it draws there: only
// the engine's drawing outside it is shown again.
void QPTxWindow::EngineDrew(const QRect& rect) {
    if (fRedrawing) return;
    QPBackedWindow::EngineDrew(rect);
    MarkChanged(rect);
}

void QPTxWindow::Invalidate(const QRect& rect) {
    QPBackedWindow::Invalidate(rect);
    MarkChanged(rect);
}

QRegion QPTxWindow::TakePaintedRegion() {
    QRegion painted = fPainted;
    fPainted = QRegion();
    return painted;
}

void QPTxWindow::paintEvent(QPaintEvent* event) {
    if (fText && HasArea()) {
        if (fStale)
            DrawAll();
        else if (!fChanged.isEmpty())
            DrawChanged();
    }
    fPainted += event->region();
    QPBackedWindow::paintEvent(event);
    PaintInactiveSelection();
    PaintSuggestion();
    fDragAndDrop->PaintFeedback();
    if (fGuideX < 0) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawLine(fGuideX, 0, fGuideX, height());
}

void QPTxWindow::PaintInactiveSelection() {
    if (!fText || fText->IsActive() || !HasArea()) return;
    const QMGenericRange<int> selection = fText->GetSelectionRange();
    if (selection.IsEmpty()) return;
    const QMGenericRange<int> visible = fText->GetVisibleRange();
    const int32_t start = std::max(selection.GetStart(), visible.GetStart());
    const int32_t end = std::min(selection.GetEnd(), visible.GetEnd());
    if (end <= start) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    const QColor tint = palette().color(QPalette::Inactive, QPalette::Highlight).lighter(150);
    // One band a line, from the first selected character on it to the end
    // of the last; lines are few, as only the shown part is walked.
    for (int32_t at = start; at < end;) {
        const QMGenericRange<int> line = fText->GetLineRange(at);
        const int32_t last = std::min(end, std::max(line.GetEnd(), at + 1)) - 1;
        const QMRect first = fText->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
        const QMRect lastRect = fText->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(last));
        const int left = int(std::min(first.Left(), lastRect.Left()));
        const int right = int(std::max(first.Right(), lastRect.Right()));
        const int top = int(std::min(first.Top(), lastRect.Top()));
        const int bottom = int(std::max(first.Bottom(), lastRect.Bottom()));
        if (right > left && bottom > top) painter.fillRect(QRect(left, top, right - left, bottom - top), tint);
        at = last + 1;
    }
}

void QPTxWindow::ShowGuide(int32_t x) {
    HideGuide();
    fGuideX = x;
    update(QRect(x, 0, 1, height()));
}

void QPTxWindow::HideGuide() {
    if (fGuideX < 0) return;
    update(QRect(fGuideX, 0, 1, height()));
    fGuideX = -1;
}
