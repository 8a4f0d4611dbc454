/*
 * Runs an editable field on a text object that it owns, joining the window's drawing, keys and
 * commands to that text. BeginEdit fills the field and shows it; the fit then gives the text its
 * view rectangle and paint surface, and HandleKey widens that view as a single line grows.
 * Commands go to the field's own paste or to an installed factory, and changes are reported
 * through dispatched messages. Most methods do nothing when the text is gone.
 */
#include "QMTxTextEdit.h"

#include <algorithm>
#include <cmath>

#include "QMApp.h"
#include "QMCaretHideScope.h"
#include "QMColor.h"
#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMKey.h"
#include "QMKeyEvent.h"
#include "QMMessage.h"
#include "QMNestedRangeSpec.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTextPaneCommandFactory.h"
#include "QMTextUpdateHold.h"
#include "QMTxCmdHandler.h"
#include "QMTxMouseListener.h"
#include "QMTxText.h"
#include "QMTypedMessages.h"

namespace {

// Stands for the whole text wherever a font is read or set, so a field is treated as having a
// single format.
const QMRangeSpec& WholeText() { return QMProgramRangeSpecs::Document(); }

// The edit frame: a focus frame around an active field; an inactive one is
// covered with the button face and sunk into it.
void DrawEditFrame(QMGraphics& graphics, const QMRect& frame, QMPaneState state) {
    const int32_t left = frame.x;
    const int32_t top = frame.y;
    // The last column inside the frame, not the first one outside: x 10 and width 100 give 109.
    // The bottom row is worked out the same way.
    const int32_t right = frame.x + frame.width - 1;
    const int32_t bottom = frame.y + frame.height - 1;
    if (state == QMPaneState::kActive) {
        graphics.DrawLines({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}},
                           QMColor::HighlightColor());
        return;
    }
    // This fill covers the entire frame, so anything drawn there earlier is lost. Draw therefore
    // paints the text only in the active state.
    graphics.FillRect(frame, QMColor::ButtonFaceColor());
    graphics.DrawLines({{left, bottom}, {left, top}, {right, top}}, QMColor::ShadowColor());
    graphics.DrawLines({{right, top}, {right, bottom}, {left, bottom}}, QMColor::LightColor());
}

}  // namespace

QMTxTextEdit::QMTxTextEdit(QMHideWindow hideWindow)
    : fText(std::make_unique<QMTxText>(nullptr, nullptr)),
      fCommandHandler(std::make_unique<QMTxCmdHandler>(fText.get())),
      fHideWindow(hideWindow) {
    // The listener is built on the text itself, so it has to be replaced or released before the
    // text goes.
    SetMouseListener(std::make_shared<QMTxMouseListener>(*fText));
}

// The mouse listener unregisters itself from the text, so it goes first.
QMTxTextEdit::~QMTxTextEdit() {
    SetMouseListener(nullptr);
    // Another pane may have become the text's display since, and its binding must not be cleared
    // here.
    if (fText && fText->GetDisplay() == this) fText->SetDisplay(nullptr);
    fText.reset();
    fCommandHandler.reset();
}

std::string QMTxTextEdit::GetText() {
    if (!fText) return std::string();
    return fText->GetText(WholeText(), QMCaseStyles::kIgnore, QMObjectMarks::kDrop);
}

void QMTxTextEdit::PlaceCaretAt(const QMPoint& point) {
    if (fText) fText->PlaceCaretAtPoint(point);
}

QMTextInterface* QMTxTextEdit::GetTextInterface() { return fText.get(); }

QMScrollable* QMTxTextEdit::GetScrollable() { return fText.get(); }

void QMTxTextEdit::ScrollToSelection() {
    if (fText) fText->ScrollToSelectionStart();
}

// The order matters: ShowAt ends by fitting the text, and that fit reads the line mode and
// measures the text, so both must be in place first.
void QMTxTextEdit::BeginEdit(const QMRect& rect, const std::string& text, QMLines lines) {
    fLines = lines;
    SetText(text);
    ShowAt(rect);
}

void QMTxTextEdit::AttachDisplay() {
    if (!fText) return;
    fText->SetActive(QMSwitch::kOn);
    fText->SetDisplay(this);
}

// Undoes AttachDisplay in reverse order: the display is taken away while the text is still active.
void QMTxTextEdit::DetachDisplay() {
    if (!fText) return;
    fText->SetDisplay(nullptr);
    fText->SetActive(QMSwitch::kOff);
}

void QMTxTextEdit::Draw(QMGraphics& graphics, QMPaneState state) {
    if (!fText) return;
    // Lives to the end of the method, so it spans the frame as well as the text.
    const QMCaretHideScope hidden(*fText);
    const QMRect frame = GetFrameRect();
    if (state == QMPaneState::kActive) {
        graphics.FillRect(frame, QMColor::WindowColor());
        graphics.DrawEngineText(*fText, frame);
    }
    DrawEditFrame(graphics, frame, state);
}

void QMTxTextEdit::SelectWordAt(const QMPoint& point) {
    if (!fText) return;
    const int32_t offset = fText->GetOffsetAtPoint(point);
    // The offset under the point is widened to the word around it, and the result is selected as
    // plain start and end offsets.
    const QMGenericRange<int> word =
        fText->ResolveRange(QMWordRangeSpec::InitAround(QMRangeSpec::QMRangeSpecAtOffset(offset)));
    fText->SetSelection(QMRangeSpec(word.GetStart(), word.GetEnd()), QMRedraw::kYes);
}

void QMTxTextEdit::SetSelection(const QMRangeSpec& range, QMRedraw redraw) {
    if (fText) fText->SetSelection(range, redraw);
}

std::pair<int32_t, int32_t> QMTxTextEdit::GetSelection() const {
    if (!fText) return {0, 0};
    const QMGenericRange<int> selection = fText->GetSelectionRange();
    return {selection.GetStart(), selection.GetEnd()};
}

bool QMTxTextEdit::DoCommand(int32_t commandID) {
    // Handled before the factory is looked at, so pasting works in a field that has none.
    if (commandID == QMCommandIDs::kPaste) {
        PasteAndShow();
        return true;
    }
    if (!fCommandFactory) return false;
    return fCommandFactory->CreateCommand(commandID, *this).Execute();
}

bool QMTxTextEdit::UpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    if (commandID == QMCommandIDs::kUndo || commandID == QMCommandIDs::kRedo) {
        // A field keeps no undo of its own.
        item.Enable(false);
        const QMApp* app = QMApp::GetApp();
        // Under the ribbon the item is disabled but keeps its own label; otherwise it gets the
        // plain Undo or Redo text.
        if (app && app->IsRibbonInterface()) return true;
        item.SetText(QMStringResourceMgr::GetString(commandID == QMCommandIDs::kUndo ? QMStringKeys::kCoreUndo
                                                                                     : QMStringKeys::kCoreRedo));
        return true;
    }
    if (!fCommandFactory) return false;
    return fCommandFactory->CreateCommand(commandID, *this).UpdateCommandUI(item);
}

void QMTxTextEdit::PasteAndShow() {
    if (!fText) return;
    fCommandHandler->Paste();
    fText->ScrollToSelectionStart();
}

void QMTxTextEdit::SetFont(const QMFontSpec& font) {
    if (!fText) return;
    QMFontSpec scaled(font);
    // Rounded to the nearest whole size: 12 becomes 16, and 10 becomes 13.
    scaled.SetSize(static_cast<int32_t>(std::lround(font.GetSize() * 4.0 / 3.0)));
    QMFontDesc desc = QMFontDesc::QMFontDescFromSpec(scaled);
    // A spec without a size (0 or less) leaves the text's size alone.
    if (scaled.GetSize() <= 0) desc.SetSizeValid(false);
    fText->SetFontDesc(desc, WholeText(), QMPrepareUndo::kYes);
}

// Measures the text as one string in one font. It does not check for a missing text, so callers
// must do that first.
int32_t QMTxTextEdit::MeasureTextWidth() {
    const QMFontSpec font = fText->GetCharFormat(WholeText());
    QMGraphics graphics = CreateGraphics();
    return graphics.MeasureText(GetText(), font).x;
}

void QMTxTextEdit::FitToRect(const QMRect& rect) {
    if (!fText) return;
    QMRect textRect = GetTextRect(rect);
    // Text measuring 300 gives a width of 1000, and text measuring 1400 gives 1400. A multi-line
    // field keeps the width of its text rectangle.
    if (fLines == QMLines::kSingle) textRect.width = std::max(MeasureTextWidth(), kSingleLineMinWidth);
    fText->SetViewRect(textRect);
    fText->SetPaintSurface(CreatePaintSurface(), QMForce::kNo);
    QMNotificationCenter::Instance()->PostNamedMessage(std::string(QMNotificationNames::kCheckMaxScroll),
                                                       fText->AsSender());
}

void QMTxTextEdit::MoveAndFit(const QMRect& rect) {
    if (!fText) return;
    {
        // The inner block ends the hold before the scroll below, so the move and the fit happen
        // under it and the scroll does not.
        const QMTextUpdateHold hold(*fText, QMRedraw::kNo);
        MoveTo(rect);
        FitToRect(rect);
    }
    ScrollToSelection();
}

void QMTxTextEdit::HandleKey(const QMKey& key) {
    if (!fText) return;
    // Returns before any message is sent, so the owner does not hear of this key.
    if (fLines == QMLines::kSingle && key.Matches(QMKey::QMKeyFromCode(QMKeyCodes::kEnter))) return;
    QMKeyEvent event(key);
    // A read-only field still moves its caret, but nothing in it changes.
    if (fText->IsReadOnly()) {
        fText->CharTyped(event);
        return;
    }
    // Read before the key is handled and put back over the whole text afterwards, so whatever the
    // key brought in takes on the font the field already had.
    const QMFontSpec font = fText->GetCharFormat(WholeText());
    fText->CharTyped(event);
    fText->SetFontDesc(QMFontDesc::QMFontDescFromSpec(font), WholeText(), QMPrepareUndo::kYes);
    if (fLines == QMLines::kSingle) {
        const int32_t width = MeasureTextWidth();
        QMRect view = fText->GetViewRect();
        // The view only grows here: at 1000 wide, text measuring 1040 makes it 1040, and deleting
        // characters leaves it there until the next FitToRect.
        if (view.width < width) {
            view.width = width;
            fText->SetViewRect(view);
        }
    }
    // Sent even for a key that only moved the caret, so a handler cannot take it as proof that the
    // text differs.
    DispatchNamed(QMEditMessages::kModified);
}

void QMTxTextEdit::DispatchNamed(const char* name) { DispatchMessage(QMGenericMessage(name)); }

void QMTxTextEdit::PostTabKey(bool shiftDown) { DispatchMessage(QMTabKeyMessage(shiftDown)); }

void QMTxTextEdit::PostLoseFocus() { DispatchNamed(QMEditMessages::kLoseFocus); }

void QMTxTextEdit::PostEscapeKey() { DispatchNamed(QMEditMessages::kEscapeKey); }
