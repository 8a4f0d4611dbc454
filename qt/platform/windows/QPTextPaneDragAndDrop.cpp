#include "QPTextPaneDragAndDrop.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <string>

#include "QMClipboardFormats.h"
#include "QMCodePage.h"
#include "QMException.h"
#include "QMLog.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxCmdHandler.h"
#include "QMTxScrapText.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QMUndoable.h"
#include "QPClipboard.h"
#include "QPTxWindow.h"

namespace {

// The MIME names of the dragged text: the program's styled text, and plain
// text as Qt names it.
QString StyledTextMime() { return QPClipboard::MimeName(QMClipboardFormats::ScriptText()); }

// Paragraph ends and line breaks as the line ends other programs read.
QString PlainTextOf(QMTxText& scrapText) {
    std::string chars = scrapText.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kApply, QMObjectMarks::kDrop);
    for (char& c : chars)
        if (c == '\r' || c == '\v') c = '\n';
    return QString::fromUtf8(QMCodePage::ToUTF8(chars));
}

// Line ends of any platform as paragraph ends.
std::string ParagraphsOf(const QString& text) {
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    paragraphs.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const QByteArray utf8 = paragraphs.toUtf8();
    return QMCodePage::TextFromUTF8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace

QPTextPaneDragAndDrop::QPTextPaneDragAndDrop(QPTxWindow& window) : fWindow(window) {
    fAutoscroll.setInterval(QPTxWindow::kAutoscrollInterval);
    QObject::connect(&fAutoscroll, &QTimer::timeout, &fWindow, [this] { AutoscrollStep(); });
}

QPTextPaneDragAndDrop::~QPTextPaneDragAndDrop() {
    if (sDragging == this) sDragging = nullptr;
}

bool QPTextPaneDragAndDrop::IsSameText(const QPTextPaneDragAndDrop& target) const {
    return fWindow.fText != nullptr && target.fWindow.fText == fWindow.fText;
}

void QPTextPaneDragAndDrop::BeginDrag() {
    QMTxText* text = fWindow.fText;
    if (!text) return;
    const QMGenericRange<int> selection = text->GetSelectionRange();
    if (selection.GetStart() >= selection.GetEnd()) return;
    fDragRange = selection;
    auto mime = std::make_unique<QMimeData>();
    if (const std::unique_ptr<QMTxScrapText> scrap = text->CopyRange(QMProgramRangeSpecs::Selection())) {
        QMMemObject block(256, 256);
        {
            QMOStream out(block);
            out.WriteObject(*scrap);
        }
        const QString styled = StyledTextMime();
        if (!styled.isEmpty()) mime->setData(styled, QByteArray(block.GetData(), block.GetLength()));
        mime->setText(PlainTextOf(scrap->GetText()));
    }
    if (!mime->hasText()) return;
    QPointer<QPTxWindow> window(&fWindow);
    QPointer<QDrag> drag = new QDrag(&fWindow);
    drag->setMimeData(mime.release());
    sDragging = this;
    fAutoscroll.start();
    // Runs until the drop or Escape; the release never reaches the window.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (drag) drag->deleteLater();
    if (!window) return;
    sDragging = nullptr;
    fAutoscroll.stop();
    fWindow.fInternalDrag = false;
    fWindow.fDragPending = false;
    fWindow.fButtonDown = false;
    HideDropBar();
}

// Held within 20 pixels outside the window, the pointer scrolls it a step
// toward itself ten times a second (both ways in a corner). Farther out,
// held within 20 pixels of another shown pane of the same text (the other
// half of a split window), it scrolls that pane one step toward itself:
// down when below it, else left, right or up. Inside a window nothing
// scrolls.
void QPTextPaneDragAndDrop::AutoscrollStep() {
    QMTxText* text = fWindow.fText;
    if (!text || sDragging != this) {
        fAutoscroll.stop();
        return;
    }
    const int margin = QPTxWindow::kDragScrollMargin;
    const QPoint at = fWindow.mapFromGlobal(QCursor::pos());
    const QRect inside = fWindow.rect();
    const QRect near = inside.adjusted(-margin, -margin, margin, margin);
    if (inside.contains(at)) return;
    if (near.contains(at)) {
        // The engine's scroll codes: +1 a part toward the start, -1 toward the end.
        const int32_t horizontal = at.x() < inside.left() ? 1 : at.x() > inside.right() ? -1 : 0;
        const int32_t vertical = at.y() < inside.top() ? 1 : at.y() > inside.bottom() ? -1 : 0;
        fWindow.ScrollPartsToward(horizontal, vertical);
        return;
    }
    // The text window declares no meta-object of its own, so Qt's typed
    // child search would return every widget: each is asked by its C++ type.
    for (QWidget* child : fWindow.window()->findChildren<QWidget*>()) {
        auto* other = dynamic_cast<QPTxWindow*>(child);
        if (other == nullptr || other == &fWindow || other->fText != text || !other->isVisible()) continue;
        const QPoint there = other->mapFromGlobal(QCursor::pos());
        const QRect area = other->rect();
        if (area.contains(there)) return;
        if (!area.adjusted(-margin, -margin, margin, margin).contains(there)) continue;
        int32_t horizontal = 0;
        int32_t vertical = 0;
        if (there.y() > area.bottom()) vertical = -1;
        else if (there.y() < area.top()) vertical = 1;
        else if (there.x() > area.right()) horizontal = -1;
        else horizontal = 1;
        other->ScrollPartsToward(horizontal, vertical);
        return;
    }
}

void QPTxWindow::ScrollPartsToward(int32_t horizontal, int32_t vertical) {
    if (!fText) return;
    BeginDrawing();
    const QMPoint before = fText->GetScrollPosition();
    if (vertical != 0) fText->ScrollByParts(0, vertical);
    if (horizontal != 0) fText->ScrollByParts(horizontal, 0);
    if (!(fText->GetScrollPosition() == before)) Redraw();
}

int32_t QPTextPaneDragAndDrop::DropOffsetAt(const QPoint& local) {
    QMTxText* text = fWindow.fText;
    if (!text || !fWindow.HasArea() || !fWindow.rect().contains(local)) return -1;
    fWindow.BeginDrawing();
    text->SetDisplay(&fWindow);
    return text->GetOffsetAtPoint(QMPoint(local.x(), local.y()));
}

bool QPTextPaneDragAndDrop::TakesDrop(const QMimeData* data) const {
    QMTxText* text = fWindow.fText;
    if (!text || text->IsReadOnly() || !data) return false;
    // Files dropped from a file manager open (the main window takes them),
    // rather than going into the text as their names.
    if (data->hasUrls()) return false;
    const QString styled = StyledTextMime();
    return data->hasText() || (!styled.isEmpty() && data->hasFormat(styled));
}

void QPTextPaneDragAndDrop::DragEnter(QDragEnterEvent* event) {
    if (TakesDrop(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void QPTextPaneDragAndDrop::DragMove(QDragMoveEvent* event) {
    const QPoint at = event->position().toPoint();
    const int32_t offset = TakesDrop(event->mimeData()) ? DropOffsetAt(at) : -1;
    fDropOffset = offset;
    if (offset < 0) {
        HideDropBar();
        event->ignore();
        return;
    }
    const bool sameText = sDragging && sDragging->IsSameText(*this);
    const bool onDragged = sameText && offset >= sDragging->fDragRange.GetStart() &&
                           offset <= sDragging->fDragRange.GetEnd();
    if (onDragged) {
        HideDropBar();
    } else {
        const QMRect caret = fWindow.fText->GetCaretRect(QMTextPosition(offset));
        ShowDropBar(QRect(caret.x, caret.y, 1, std::max(1, caret.height)));
    }
    event->setDropAction(sameText && !(event->modifiers() & Qt::ControlModifier) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void QPTextPaneDragAndDrop::DragLeave() {
    fDropOffset = -1;
    HideDropBar();
}

void QPTextPaneDragAndDrop::Drop(QDropEvent* event) {
    HideDropBar();
    fDropOffset = -1;
    QMTxText* text = fWindow.fText;
    const QMimeData* data = event->mimeData();
    const int32_t dropAt = TakesDrop(data) ? DropOffsetAt(event->position().toPoint()) : -1;
    if (dropAt < 0) {
        event->ignore();
        return;
    }
    QPTextPaneDragAndDrop* source = sDragging;
    const bool sameText = source && source->IsSameText(*this);
    const QMGenericRange<int> dragged = sameText ? source->fDragRange : QMGenericRange<int>(0, 0);
    // Dropped back onto itself (its ends included): nothing changes.
    if (sameText && dropAt >= dragged.GetStart() && dropAt <= dragged.GetEnd()) {
        event->ignore();
        return;
    }
    const bool move = sameText && !(event->modifiers() & Qt::ControlModifier);
    const QString styled = StyledTextMime();
    std::unique_ptr<QMMemObject> block;
    if (!styled.isEmpty() && data->hasFormat(styled)) {
        const QByteArray bytes = data->data(styled);
        block = std::make_unique<QMMemObject>(static_cast<int32_t>(bytes.size()), 256);
        block->Write(bytes.constData(), static_cast<int32_t>(bytes.size()));
        block->SetPosition(0);
    }
    const std::string plain = data->hasText() ? ParagraphsOf(data->text()) : std::string();
    if (!block && plain.empty()) {
        event->ignore();
        return;
    }
    fWindow.BeginDrawing();
    text->SetDisplay(&fWindow);
    QMGenericRange<int> inserted(dropAt, dropAt);
    {
        QMUndoActionScope scope(*text, QPTxWindow::kDropUndoAction);
        int32_t offset = dropAt;
        if (move) {
            // A drop after the dragged text lands where it pointed once the
            // dragged text (and a blank left over beside it) is gone.
            const int32_t before = text->GetTextLength();
            fWindow.fHandler->DeleteSmart(QMRangeSpec(dragged.GetStart(), dragged.GetEnd()));
            if (offset > dragged.GetEnd()) offset -= before - text->GetTextLength();
        }
        const QMRangeSpec at = QMRangeSpec::QMRangeSpecAtOffset(offset);
        const int32_t lengthBefore = text->GetTextLength();
        bool done = false;
        if (block) {
            try {
                text->PasteScrapMemory(*block, at);
                done = true;
            } catch (const QMException& failure) {
                // Damaged styled text from elsewhere: its plain text still goes in.
                QMLog::Warning(std::string("a dropped text could not be read: ") + failure.what());
            }
        }
        if (!done) text->PasteForeignText(plain, at);
        // All that went in, paragraph ends included.
        inserted = QMGenericRange<int>(offset, offset + text->GetTextLength() - lengthBefore);
    }
    text->SetSelection(QMRangeSpec(inserted.GetStart(), inserted.GetEnd()), QMRedraw::kYes);
    fWindow.setFocus(Qt::OtherFocusReason);
    fWindow.Redraw();
    event->setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void QPTextPaneDragAndDrop::ShowDropBar(const QRect& bar) {
    if (bar == fDropBar) return;
    HideDropBar();
    fDropBar = bar;
    fWindow.update(bar);
}

void QPTextPaneDragAndDrop::HideDropBar() {
    if (fDropBar.isNull()) return;
    fWindow.update(fDropBar);
    fDropBar = QRect();
}

void QPTextPaneDragAndDrop::PaintFeedback() {
    if (fDropBar.isNull()) return;
    QPainter painter(&fWindow);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(fDropBar, Qt::white);
}

// The window's events go to its drag-and-drop object.
void QPTxWindow::dragEnterEvent(QDragEnterEvent* event) { fDragAndDrop->DragEnter(event); }
void QPTxWindow::dragMoveEvent(QDragMoveEvent* event) { fDragAndDrop->DragMove(event); }
void QPTxWindow::dragLeaveEvent(QDragLeaveEvent*) { fDragAndDrop->DragLeave(); }
void QPTxWindow::dropEvent(QDropEvent* event) { fDragAndDrop->Drop(event); }
