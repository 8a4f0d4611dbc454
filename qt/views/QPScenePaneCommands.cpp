// The scene pane's commands: its context menu, the cards across, the card
// font, non-speaking characters and printing the cards; the rest goes to
// the core pane.

#include <QContextMenuEvent>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QPixmap>

#include <algorithm>
#include <utility>
#include <vector>

#include "QMCommandIDs.h"
#include "QMIndexCardPrefs.h"
#include "QMIndexCardPrinter.h"
#include "QMNonSpeakingCast.h"
#include "QMNonSpeakingEdits.h"
#include "QMPrintFactory.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QPConvert.h"
#include "QPSceneSummaryEdit.h"
#include "QPScenePane.h"

namespace {

// The two tables run in step: the index is the scene's colour value and also the offset of its
// command from kSceneColorFirst. A new colour needs an entry in both and a larger bound in the
// menu loop, which counts to 8.
constexpr const char* kColorNames[] = {"None", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Grey"};
// The first entry is an invalid QColor, which leaves None without a swatch in the menu.
const QColor kSwatches[] = {QColor(), QColor(255, 0, 0),   QColor(255, 200, 0), QColor(255, 255, 0),
                            QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 0, 255), QColor(128, 128, 128)};

}  // namespace

void QPScenePane::contextMenuEvent(QContextMenuEvent* event) {
    const int32_t item = ItemAt(viewport()->mapFrom(this, event->pos()));
    // A click inside the selection keeps it, so the menu can act on several scenes at once. A
    // click on empty space leaves the selection alone too.
    if (item >= 0 && !fPane->IsItemSelected(item)) fPane->SelectOnly(item);
    QMenu menu(this);
    auto addCommand = [&](const QString& title, int32_t id) {
        QAction* action = menu.addAction(title);
        bool enabled = false, checked = false;
        UpdateCommand(id, enabled, checked);
        action->setEnabled(enabled);
        // The id is captured by value because the action fires after addCommand has returned.
        QObject::connect(action, &QAction::triggered, this, [this, id] { DoCommand(id); });
        return action;
    };
    if (fPanelType != 5) {
        for (const auto& [id, title] : {std::pair{QMCommandIDs::kCardsWithSummaries, "Index Cards - Summary"},
                                        std::pair{QMCommandIDs::kCardsWithScript, "Index Cards - Script"}}) {
            QAction* action = menu.addAction(QString::fromLatin1(title));
            action->setCheckable(true);
            // The two tests must agree. In mode 3 the left one is false, which matches the summary
            // entry (false) and not the script entry (true); in mode 4 it is the other way round.
            action->setChecked((DisplayMode() == 4) == (id == QMCommandIDs::kCardsWithScript));
            // A structured binding cannot be captured by name before C++20, so the id is copied
            // into a capture of its own.
            QObject::connect(action, &QAction::triggered, this, [this, id = id] {
                if (fCommandSink) fCommandSink(id);
            });
        }
        menu.addSeparator();
        addCommand(QStringLiteral("Insert New Scene"), QMCommandIDs::kNewScene);
        addCommand(QStringLiteral("Insert Non-Speaking Character"), QMCommandIDs::kInsertNonSpeakingCharacter);
        menu.addSeparator();
        // Runs in the summary view whatever the summaries say.
        QAction* send = menu.addAction(QStringLiteral("Send to Script"));
        send->setEnabled(DisplayMode() != 4 && !fPane->IsReadOnly());
        QObject::connect(send, &QAction::triggered, this, [this] { DoCommand(QMCommandIDs::kSendToScript); });
    } else {
        // The cast is unchecked and rests on panel type 5 being the outline.
        auto& outline = static_cast<QMOutlinePane&>(*fPane);
        for (int32_t id : {QMCommandIDs::kShowAction, QMCommandIDs::kShowTitle, QMCommandIDs::kShowSummary})
            addCommand(QPToQString(outline.GetFieldMenuText(QMOutlinePane::FieldOfCommand(id))).remove(QLatin1Char('&')), id);
        menu.addSeparator();
        addCommand(QStringLiteral("Insert New Scene"), QMCommandIDs::kNewScene);
        addCommand(QStringLiteral("Insert Non-Speaking Character"), QMCommandIDs::kInsertNonSpeakingCharacter);
    }
    menu.addSeparator();
    const std::vector<QMScene> selected = fPane->GetSelectedScenes();
    // With several scenes selected, the first one's colour is checked whatever the others have.
    // With none, -1 matches no entry.
    const int32_t checked = selected.empty() ? -1 : selected.front().GetColorValue();
    for (int32_t i = 0; i < 8; ++i) {
        QAction* action = menu.addAction(QStringLiteral("   %1").arg(QString::fromLatin1(kColorNames[i])));
        if (kSwatches[i].isValid()) {
            QPixmap swatch(12, 12);
            swatch.fill(kSwatches[i]);
            action->setIcon(QIcon(swatch));
        }
        action->setCheckable(true);
        action->setChecked(i == checked);
        // Orange, at index 2, sends kSceneColorFirst + 2. The command goes straight to the core
        // pane, without the relayout and scrolling that DoCommand adds.
        QObject::connect(action, &QAction::triggered, this,
                         [this, i] { fPane->DoCommand(QMCommandIDs::kSceneColorFirst + i); });
    }
    menu.exec(event->globalPos());
}

// The result says whether the id belongs to the pane, not whether it can run: an outline claims
// the cards across and font commands but reports them disabled.
bool QPScenePane::UpdateCommand(int32_t id, bool& enabled, bool& checked) {
    checked = false;
    if (id >= QMCommandIDs::kCardsAcrossFirst && id <= QMCommandIDs::kCardsAcrossFirst + 8) {
        enabled = fPanelType != 5;
        // Offsets 0 to 8 stand for 1 to 9 cards across, so kCardsAcrossFirst + 3 is checked when
        // there are 4 columns.
        checked = enabled && Columns() == id - QMCommandIDs::kCardsAcrossFirst + 1;
        return true;
    }
    if (id == QMCommandIDs::kFont) {
        enabled = fPanelType != 5;
        return true;
    }
    bool known = false;
    enabled = fPane->IsCommandEnabled(id, known);
    return known;
}

bool QPScenePane::DoCommand(int32_t id) {
    if (id >= QMCommandIDs::kCardsAcrossFirst && id <= QMCommandIDs::kCardsAcrossFirst + 8) {
        if (fPanelType == 5) return true;
        fScript.GetText().GetTextData().GetIndexCardPrefs().SetCardsAcross(id - QMCommandIDs::kCardsAcrossFirst + 1);
        Relayout();
        ScrollIntoView(fPane->GetCurrentItem());
        return true;
    }
    // The edit commands belong to the field being edited.
    if (IsEditing() && fEditor->DoEditCommand(id)) return true;
    // The editor did not take the command, so the edit ends before the pane acts on its scenes.
    // This happens even when the id turns out not to be the pane's.
    if (IsEditing()) EndEdit();
    if (id == QMCommandIDs::kFont) {
        if (fPanelType != 5) ChooseCardFont();
        return true;
    }
    if (id == QMCommandIDs::kInsertNonSpeakingCharacter) {
        bool known = false;
        // A disabled command does nothing but still counts as handled, since the id is the pane's.
        if (fPane->IsCommandEnabled(id, known)) InsertNonSpeakingCharacter();
        return true;
    }
    if (!fPane->DoCommand(id)) return false;
    Relayout();
    // The current item is read after the command, which may have changed it, and after the
    // relayout, so that the scroll uses the new positions.
    ScrollIntoView(fPane->GetCurrentItem());
    return true;
}

// Asks the name (the scene's next "NEW CHARACTER" name offered) until the
// writer cancels or gives one the scene can take.
void QPScenePane::InsertNonSpeakingCharacter() {
    const QMScene scene = fPane->NonSpeakingTarget();
    if (!scene.IsValid()) return;
    QString offered = QPToQString(fPane->DefaultNonSpeakingName());
    for (;;) {
        QInputDialog dialog(this);
        dialog.setObjectName(QStringLiteral("NonSpeakingCharacter"));
        dialog.setWindowTitle(QStringLiteral("Insert Non-Speaking Character"));
        dialog.setLabelText(QStringLiteral("Non-speaking character name:"));
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setTextValue(offered);
        if (dialog.exec() != QDialog::Accepted) return;
        const std::string name = QPFromQString(dialog.textValue());
        if (CheckNonSpeakingCharacterName(name, scene)) {
            AddNonSpeakingCharacter(name, scene);
            return;
        }
        // A refused name comes back in the next dialog to be amended. An empty answer brings back
        // the last offer instead of a blank field.
        if (!name.empty()) offered = dialog.textValue();
    }
}

// The card font from the font dialog; the script keeps its name.
void QPScenePane::ChooseCardFont() {
    const QMFontSpec current = fPane->GetPaneFont();
    QFont font(QPToQString(current.GetName()));
    // QFont refuses a point size of 0 or less, so the size is at least 1.
    font.setPointSize(std::max(1, current.GetSize()));
    font.setBold(current.GetStyle() & 1);
    font.setItalic(current.GetStyle() & 2);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, this, QStringLiteral("Font"));
    if (!ok) return;
    // Starting from the current spec carries over whatever the dialog does not set.
    QMFontSpec spec = current;
    spec.SetName(QPFromQString(chosen.family()));
    // QFont gives -1 for a font sized in pixels; the old point size then stays.
    if (chosen.pointSize() > 0) spec.SetSize(chosen.pointSize());
    // Bit 1 is bold and bit 2 italic, as read above, so bold italic is stored as 3.
    spec.SetStyle((chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0));
    fPane->ChangePaneFont(spec);
    Relayout();
}

void QPScenePane::PrintCards(QMSPDocument& document, const QMPrintCardsDialog& choices) {
    QMPrintFactory* factory = QMPrintFactory::Instance();
    if (!factory) return;
    const std::vector<int32_t> selected(fPane->GetSelectedItems().begin(), fPane->GetSelectedItems().end());
    QMIndexCardPrinter cards(factory->CreateDefaultPrintSpec(), document.GetDisplayName(), &document,
                             selected, DisplayMode() == 4);
    cards.Configure(choices);
    // The choices must be set before Prepare, and a false result from it ends the job with nothing
    // printed.
    if (cards.Prepare()) cards.Print();
}
