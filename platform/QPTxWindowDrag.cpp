// The text window's drag and drop of text. A press inside the selection
// followed by a move past the start-drag distance drags the selected text
// (QPTxWindow::mouseMoveEvent). The drag carries the program's styled text
// (the clipboard's private format, so another copy of the program keeps
// elements and styles) and plain text for other programs. A drop into the
// same text (this window or another pane of the same script) moves the
// text, or copies it while Ctrl is held; a drop into another text copies
// it; either is one undo step and leaves the dropped text selected. While
// the pointer is held just outside the dragging window, the window scrolls
// toward it.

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

// The window whose text is being dragged, while a drag runs.
QPTxWindow* gDragSource = nullptr;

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

void QPTxWindow::StartTextDrag() {
    const QMGenericRange<int> selection = fText->GetSelectionRange();
    if (selection.GetStart() >= selection.GetEnd()) return;
    fDragRange = selection;
    auto mime = std::make_unique<QMimeData>();
    if (const std::unique_ptr<QMTxScrapText> scrap = fText->CopyRange(QMProgramRangeSpecs::Selection())) {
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
    QPointer<QPTxWindow> self(this);
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(mime.release());
    gDragSource = this;
    fDragScroll.start();
    // Runs until the drop or Escape; the release never reaches this window.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (drag) drag->deleteLater();
    if (!self) return;
    gDragSource = nullptr;
    fDragScroll.stop();
    fInternalDrag = false;
    fDragPending = false;
    fButtonDown = false;
    HideDropBar();
}

// Held within 20 pixels outside the window, the pointer scrolls it a step
// toward itself ten times a second (both ways in a corner). Farther out,
// held within 20 pixels of another shown pane of the same text (the other
// half of a split window), it scrolls that pane one step toward itself:
// down when below it, else left, right or up. Inside a window nothing
// scrolls.
void QPTxWindow::DragScrollStep() {
    if (!fText || gDragSource != this) {
        fDragScroll.stop();
        return;
    }
    const QPoint at = mapFromGlobal(QCursor::pos());
    const QRect inside = rect();
    const QRect near = inside.adjusted(-kDragScrollMargin, -kDragScrollMargin, kDragScrollMargin, kDragScrollMargin);
    if (inside.contains(at)) return;
    if (near.contains(at)) {
        // The engine's scroll codes: +1 a part toward the start, -1 toward the end.
        const int32_t horizontal = at.x() < inside.left() ? 1 : at.x() > inside.right() ? -1 : 0;
        const int32_t vertical = at.y() < inside.top() ? 1 : at.y() > inside.bottom() ? -1 : 0;
        ScrollPartsToward(horizontal, vertical);
        return;
    }
    // The text window declares no meta-object of its own, so Qt's typed
    // child search would return every widget: each is asked by its C++ type.
    for (QWidget* child : window()->findChildren<QWidget*>()) {
        auto* other = dynamic_cast<QPTxWindow*>(child);
        if (other == nullptr || other == this || other->fText != fText || !other->isVisible()) continue;
        const QPoint there = other->mapFromGlobal(QCursor::pos());
        const QRect area = other->rect();
        if (area.contains(there)) return;
        if (!area.adjusted(-kDragScrollMargin, -kDragScrollMargin, kDragScrollMargin, kDragScrollMargin).contains(there))
            continue;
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

int32_t QPTxWindow::DropOffsetAt(const QPoint& local) {
    if (!fText || !HasArea() || !rect().contains(local)) return -1;
    BeginDrawing();
    fText->SetDisplay(this);
    return fText->GetOffsetAtPoint(QMPoint(local.x(), local.y()));
}

bool QPTxWindow::TakesDrop(const QMimeData* data) const {
    if (!fText || fText->IsReadOnly() || !data) return false;
    // Files dropped from a file manager open (the main window takes them),
    // rather than going into the text as their names.
    if (data->hasUrls()) return false;
    const QString styled = StyledTextMime();
    return data->hasText() || (!styled.isEmpty() && data->hasFormat(styled));
}

void QPTxWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrop(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void QPTxWindow::dragMoveEvent(QDragMoveEvent* event) {
    const QPoint at = event->position().toPoint();
    const int32_t offset = TakesDrop(event->mimeData()) ? DropOffsetAt(at) : -1;
    if (offset < 0) {
        HideDropBar();
        event->ignore();
        return;
    }
    const bool sameText = gDragSource && gDragSource->fText == fText;
    const bool onDragged = sameText && offset >= gDragSource->fDragRange.GetStart() &&
                           offset <= gDragSource->fDragRange.GetEnd();
    if (onDragged) {
        HideDropBar();
    } else {
        const QMRect caret = fText->GetCaretRect(QMTextPosition(offset));
        ShowDropBar(QRect(caret.x, caret.y, 1, std::max(1, caret.height)));
    }
    event->setDropAction(sameText && !(event->modifiers() & Qt::ControlModifier) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void QPTxWindow::dragLeaveEvent(QDragLeaveEvent*) { HideDropBar(); }

void QPTxWindow::dropEvent(QDropEvent* event) {
    HideDropBar();
    const QMimeData* data = event->mimeData();
    const int32_t dropAt = TakesDrop(data) ? DropOffsetAt(event->position().toPoint()) : -1;
    if (dropAt < 0) {
        event->ignore();
        return;
    }
    QPTxWindow* source = gDragSource;
    const bool sameText = source && source->fText == fText;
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
    BeginDrawing();
    fText->SetDisplay(this);
    QMGenericRange<int> inserted(dropAt, dropAt);
    {
        QMUndoActionScope scope(*fText, kDropUndoAction);
        int32_t offset = dropAt;
        if (move) {
            // A drop after the dragged text lands where it pointed once the
            // dragged text (and a blank left over beside it) is gone.
            const int32_t before = fText->GetTextLength();
            fHandler->DeleteSmart(QMRangeSpec(dragged.GetStart(), dragged.GetEnd()));
            if (offset > dragged.GetEnd()) offset -= before - fText->GetTextLength();
        }
        const QMRangeSpec at = QMRangeSpec::QMRangeSpecAtOffset(offset);
        const int32_t lengthBefore = fText->GetTextLength();
        bool done = false;
        if (block) {
            try {
                fText->PasteScrapMemory(*block, at);
                done = true;
            } catch (const QMException& failure) {
                // Damaged styled text from elsewhere: its plain text still goes in.
                QMLog::Warning(std::string("a dropped text could not be read: ") + failure.what());
            }
        }
        if (!done) fText->PasteForeignText(plain, at);
        // All that went in, paragraph ends included.
        inserted = QMGenericRange<int>(offset, offset + fText->GetTextLength() - lengthBefore);
    }
    fText->SetSelection(QMRangeSpec(inserted.GetStart(), inserted.GetEnd()), QMRedraw::kYes);
    setFocus(Qt::OtherFocusReason);
    Redraw();
    event->setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void QPTxWindow::ShowDropBar(const QRect& bar) {
    if (bar == fDropBar) return;
    HideDropBar();
    fDropBar = bar;
    update(bar);
}

void QPTxWindow::HideDropBar() {
    if (fDropBar.isNull()) return;
    update(fDropBar);
    fDropBar = QRect();
}

void QPTxWindow::PaintDropBar() {
    if (fDropBar.isNull()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(fDropBar, Qt::white);
}
