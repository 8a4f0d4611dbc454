/*
 * Draws a navigator's scene properties, cast list and script note as Qt widgets and carries the
 * writer's edits back to the controller code the panes inherit. Scene and note panes offer plain
 * getters and setters over their fields, while the cast pane redraws itself from GetShown() when
 * told that it changed. Combo choices are committed at once; text fields go through
 * QPNavFieldWatcher, which reports focus changes and handles Escape. fFilling is raised while code
 * fills widgets whose signals would otherwise pass for the writer's edits. Each constructor makes
 * its widgets before SetScriptPane(nullptr) and Refresh(), since the methods that fill a pane use
 * them unchecked.
 */
#include "QPNavigatorPanes.h"

#include <vector>

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>

#include "QMNamedColor.h"
#include "QMNavigatorContext.h"
#include "QMNavigatorWindow.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMScriptNote.h"
#include "QPConvert.h"

namespace {

// In the order of QMScriptNote::ColorForIndex, whose indexes start at 1: the name of colour i is
// at i - 1.
constexpr const char* kNoteColorNames[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Grey"};

// A one-pixel outline reaches one pixel past the rectangle's width and height, so 15 by 11 fills
// the 16 by 12 pixmap exactly.
QIcon SwatchIcon(const QColor& color) {
    QPixmap swatch(16, 12);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.setBrush(color);
    painter.drawRect(0, 0, 15, 11);
    return QIcon(swatch);
}

QString Plain(const std::string& text) { return QPToQString(text); }

// Replaces an editor's text without moving its view or caret further than
// the new text requires, and only when it differs (the writer's own
// unchanged text keeps its caret).
void SetEditorText(QPlainTextEdit& edit, const std::string& text) {
    const QString shown = Plain(text);
    if (edit.toPlainText() == shown) return;
    // setPlainText puts the caret back at the start, so its place is taken first and cut to the
    // new length: a caret at 12 goes to 5 when the new text has 5 characters.
    const int at = std::min(edit.textCursor().position(), static_cast<int>(shown.size()));
    edit.setPlainText(shown);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(at);
    edit.setTextCursor(cursor);
}

// Calls back each time the pane's controller says what it shows changed.
class ShownChanges : public QMObserver {
public:
    // The callback usually captures the pane, so this object must go before the pane's widgets do.
    ShownChanges(const QMNavBottomPaneController& controller, std::function<void()> changed)
        : fChanged(std::move(changed)) {
        QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kNavigatorPaneChanged, &controller);
    }
    ~ShownChanges() override { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const QMNotification&) override { fChanged(); }

private:
    std::function<void()> fChanged;
};

// The text is cut for the label's width at the time of the call and is not cut again here when the
// label is resized. A label 10 pixels wide is treated as 40, so that a few letters remain; the
// tool tip holds the whole heading.
void SetElidedHeading(QLabel& label, const std::string& text) {
    const QString whole = QPToQString(text);
    label.setToolTip(whole);
    label.setText(label.fontMetrics().elidedText(whole, Qt::ElideRight, std::max(40, label.width())));
}

// setText moves the caret to the end and drops the undo history, so an unchanged text is left
// alone.
void SetLineText(QLineEdit& edit, const std::string& text) {
    const QString shown = Plain(text);
    if (edit.text() != shown) edit.setText(shown);
}

}  // namespace

// The panes pass themselves twice: as the parent that owns the watcher, and as the controller that
// hears of the edits.
QPNavFieldWatcher::QPNavFieldWatcher(QObject* parent, QMNavBottomPaneController& pane)
    : QObject(parent), fPane(pane) {}

void QPNavFieldWatcher::Watch(QWidget* field) { field->installEventFilter(this); }

// Deletes the pane's watchers, which also takes their event filters off the fields. Call it while
// the pane is still whole, because a watcher calls into the pane on focus loss.
void QPNavFieldWatcher::StopWatching(QWidget& pane) {
    // The watcher has no meta-object of its own, so Qt's typed child search
    // would answer every child; the C++ type picks the watchers alone.
    std::vector<QPNavFieldWatcher*> watchers;
    for (QObject* child : pane.children())
        if (auto* watcher = dynamic_cast<QPNavFieldWatcher*>(child)) watchers.push_back(watcher);
    // Deleting a child takes it out of children(), so this cannot be done inside the loop over
    // that list.
    for (QPNavFieldWatcher* watcher : watchers) delete watcher;
}

// Focus events are only observed and still reach the field; Escape is swallowed by answering true.
bool QPNavFieldWatcher::eventFilter(QObject* watched, QEvent* event) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    switch (event->type()) {
        case QEvent::FocusIn:
            center->PostNamedMessage(QMNotificationNames::kControlGainedFocus, nullptr);
            break;
        case QEvent::FocusOut:
            // The pane deals with its edit first, so those who hear of the lost focus find that
            // already done.
            fPane.EditLostFocus();
            center->PostNamedMessage(QMNotificationNames::kControlLostFocus, nullptr);
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                // What was typed is kept before the navigator goes.
                fPane.CommitEdits();
                if (QMNavigatorWindow* window = QMNavigator::Instance().GetNavigatorWindow()) window->EscapePressed();
                return true;
            }
            break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

// ---- scene properties ----

QPNavScenePropertiesPane::QPNavScenePropertiesPane(QWidget* parent) : QWidget(parent) {
    setObjectName("ScenePropertiesPane");
    auto* form = new QFormLayout(this);
    form->setContentsMargins(6, 6, 6, 6);
    fHeading = new QLabel(this);
    fHeading->setObjectName("Heading");
    fHeading->setTextInteractionFlags(Qt::NoTextInteraction);
    // Without a small minimum of its own, a QLabel asks for the width of its text, and a long
    // heading would keep the pane from being made narrower.
    fHeading->setMinimumWidth(10);
    fTitle = new QLineEdit(this);
    fTitle->setObjectName("Title");
    fColor = new QComboBox(this);
    fColor->setObjectName("Color");
    fSummary = new QPlainTextEdit(this);
    fSummary->setObjectName("Summary");
    // Tab goes on to the next field instead of typing a tab into the summary.
    fSummary->setTabChangesFocus(true);
    form->addRow("Heading:", fHeading);
    form->addRow("&Title:", fTitle);
    form->addRow("C&olor:", fColor);
    form->addRow("S&ummary:", fSummary);
    auto* watcher = new QPNavFieldWatcher(this, *this);
    watcher->Watch(fTitle);
    watcher->Watch(fSummary);
    // The combo has no watcher, so no loss of focus would commit the colour; it is done on the
    // choice itself.
    QObject::connect(fColor, &QComboBox::activated, this, [this] {
        if (!fFilling) CommitEdits();
    });
    SetScriptPane(nullptr);
    Refresh();
}

// Row i of the combo is the script's named colour i, which GetColorIndex and SetColorIndex rely
// on. Entry 0 has no swatch and reads "None" when it is nameless. Without a current script the
// list stays empty.
void QPNavScenePropertiesPane::FillColors() {
    fFilling = true;
    fColor->clear();
    if (QMScript* script = QMNavCurrentScript()) {
        const auto& colors = script->GetText().GetTextData().GetNamedColors();
        for (size_t i = 0; i < colors.size(); ++i) {
            const QString name = QPToQString(colors[i].GetName());
            if (i == 0) fColor->addItem(name.isEmpty() ? QStringLiteral("None") : name);
            else fColor->addItem(SwatchIcon(QPToQColor(colors[i].GetColor())), name);
        }
    }
    fFilling = false;
}

std::string QPNavScenePropertiesPane::GetTitleText() { return QPFromQString(fTitle->text()); }
void QPNavScenePropertiesPane::SetTitleText(const std::string& text) { SetLineText(*fTitle, text); }
int32_t QPNavScenePropertiesPane::GetColorIndex() { return fColor->currentIndex(); }

// The list is filled anew first, so the index is held against the script's colours as they are
// now. With 5 colours, 4 picks the last one and 5 leaves nothing chosen (-1).
void QPNavScenePropertiesPane::SetColorIndex(int32_t index) {
    FillColors();
    // Raised again because FillColors lowers it on its way out.
    fFilling = true;
    fColor->setCurrentIndex(index < fColor->count() ? index : -1);
    fFilling = false;
}

std::string QPNavScenePropertiesPane::GetSummaryText() { return QPFromQString(fSummary->toPlainText()); }
void QPNavScenePropertiesPane::SetSummaryText(const std::string& text) { SetEditorText(*fSummary, text); }
void QPNavScenePropertiesPane::SetTitleEnabled(bool enabled) { fTitle->setEnabled(enabled); }
void QPNavScenePropertiesPane::SetHeadingEnabled(bool enabled) { fHeading->setEnabled(enabled); }
void QPNavScenePropertiesPane::SetSummaryEnabled(bool enabled) { fSummary->setEnabled(enabled); }
void QPNavScenePropertiesPane::SetColorEnabled(bool enabled) { fColor->setEnabled(enabled); }

void QPNavScenePropertiesPane::SetHeadingText(const std::string& text) {
    const QString whole = QPToQString(text);
    fHeading->setToolTip(whole);
    fHeading->setText(fHeading->fontMetrics().elidedText(whole, Qt::ElideRight, std::max(40, fHeading->width())));
}

void QPNavScenePropertiesPane::MoveFocus(bool backwards) {
    (backwards ? static_cast<QWidget*>(fColor) : fTitle)->setFocus(Qt::TabFocusReason);
}

// ---- cast list ----

QPNavCastListPane::QPNavCastListPane(QWidget* parent) : QWidget(parent) {
    setObjectName("CastListPane");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Heading:", this));
    fHeading = new QLabel(this);
    fHeading->setObjectName("Heading");
    fHeading->setMinimumWidth(10);
    top->addWidget(fHeading, 1);
    column->addLayout(top);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* castLabel = new QLabel("&Characters in this scene:", this);
    left->addWidget(castLabel);
    fCast = new QListWidget(this);
    castLabel->setBuddy(fCast);
    fCast->setObjectName("Cast");
    // These triggers work only on items flagged editable, and ShowState flags just the
    // non-speaking characters.
    fCast->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    left->addWidget(fCast, 1);
    auto* buttons = new QHBoxLayout;
    fAdd = new QPushButton("Add", this);
    fAdd->setObjectName("Add");
    fAdd->setToolTip("Insert Non-Speaking Character");
    fRemove = new QPushButton("Remove", this);
    fRemove->setObjectName("Remove");
    fRemove->setToolTip("Remove Non-Speaking Character");
    buttons->addWidget(fAdd);
    buttons->addWidget(fRemove);
    buttons->addStretch(1);
    left->addLayout(buttons);
    body->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    auto* arcLabel = new QLabel("Character Arc &Beat:", this);
    right->addWidget(arcLabel);
    fArc = new QPlainTextEdit(this);
    arcLabel->setBuddy(fArc);
    fArc->setObjectName("ArcBeat");
    fArc->setTabChangesFocus(true);
    right->addWidget(fArc, 1);
    body->addLayout(right, 1);
    column->addLayout(body, 1);
    auto* watcher = new QPNavFieldWatcher(this, *this);
    watcher->Watch(fArc);
    // Made after the widgets, because ShowState uses nearly all of them.
    fShownChanges = std::make_unique<ShownChanges>(*this, [this] { ShowState(); });
    // textChanged also fires when ShowState sets the text; only what comes outside a filling
    // counts as typing.
    QObject::connect(fArc, &QPlainTextEdit::textChanged, this, [this] {
        if (!fFilling) ArcTextEdited(QPFromQString(fArc->toPlainText()));
    });
    QObject::connect(fAdd, &QPushButton::clicked, this, [this] { AddCharacter(); });
    QObject::connect(fRemove, &QPushButton::clicked, this, [this] { RemoveSelectedCharacter(); });
    // The name is read before Refresh and the item is not used afterwards, since a refill of the
    // list deletes its items.
    QObject::connect(fCast, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        SelectCharacter(QPFromQString(item->data(Qt::UserRole).toString()));
        Refresh();
        fArc->setFocus(Qt::MouseFocusReason);
        fArc->moveCursor(QTextCursor::Start);
    });
    // Follows the arrow keys as well as the mouse. Clearing the list and setting its row in
    // ShowState also fire this, hence the check.
    QObject::connect(fCast, &QListWidget::currentRowChanged, this, [this](int row) {
        if (fFilling) return;
        SelectedIndexChanged(row);
        UpdateRemoveButton();
    });
    // Fires for a change of font, flags, tool tip or data too, not just for a finished name edit,
    // so the changes made during a filling are passed over.
    QObject::connect(fCast, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!fFilling) NameEdited(item);
    });
    SetScriptPane(nullptr);
    Refresh();
}

// The base QWidget deletes the child widgets after this class's own part is gone, and a field
// losing focus then would reach the pane through its watcher. So the watchers go first, then the
// observer whose callback calls ShowState.
QPNavCastListPane::~QPNavCastListPane() {
    QPNavFieldWatcher::StopWatching(*this);
    fShownChanges.reset();
}

// The item's UserRole data still holds the name it was filled with, while its text is what was
// typed: "Waiter" against " Waiter 2 ", which is trimmed to "Waiter 2". Empty, unchanged or
// duplicate names are not sifted out here but go on to RenameCharacter.
void QPNavCastListPane::NameEdited(QListWidgetItem* item) {
    const std::string oldName = QPFromQString(item->data(Qt::UserRole).toString());
    const std::string newName = QPFromQString(item->text().trimmed());
    // Only a non-speaking character's name can be edited.
    if (!IsRemovable(oldName)) {
        // Putting the old text back fires itemChanged again; the flag keeps that from coming round
        // to this method.
        fFilling = true;
        item->setText(QPToQString(oldName));
        fFilling = false;
        return;
    }
    // The list is filled anew with the renamed character, which deletes
    // the item whose editor is still being closed: the rename waits until
    // the editor is gone.
    QMetaObject::invokeMethod(
        this, [this, oldName, newName] { RenameCharacter(oldName, newName); }, Qt::QueuedConnection);
}

// Brings the widgets in line with the controller's state. It may run often, so the list, the row
// and the arc text are touched only where they differ.
void QPNavCastListPane::ShowState() {
    const QMNavCastShown& shown = GetShown();
    fFilling = true;
    // The entries are rebuilt only when the filling number has moved on. Otherwise the items stay,
    // and with them the scroll position and any open name editor.
    if (shown.filling != fFilled) {
        fFilled = shown.filling;
        fCast->clear();
        for (const QMCastEntry& entry : shown.entries) {
            auto* item = new QListWidgetItem(QPToQString(entry.name), fCast);
            // Kept apart from the visible text, so that the old name is still known after an edit.
            item->setData(Qt::UserRole, QPToQString(entry.name));
            if (!entry.speaking) {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
                item->setToolTip("Non-speaking");
                item->setFlags(item->flags() | Qt::ItemIsEditable);
            }
        }
    }
    fCast->setEnabled(shown.listEnabled);
    if (fCast->currentRow() != shown.selected) fCast->setCurrentRow(shown.selected);
    fAdd->setEnabled(shown.addEnabled);
    fRemove->setEnabled(shown.removeEnabled);
    SetEditorText(*fArc, shown.arcText);
    fArc->setEnabled(shown.arcEnabled);
    fHeading->setEnabled(shown.headingEnabled);
    SetElidedHeading(*fHeading, shown.heading);
    fFilling = false;
    // Comes after fFilling is lowered, so that the row picked by BeginNameEdit reaches
    // SelectedIndexChanged like a choice of the writer's.
    if (const std::optional<std::string> name = TakeNameEdit()) BeginNameEdit(*name);
}

// Opens the editor on the first item that has exactly this name, case included; does nothing when
// the list has none.
void QPNavCastListPane::BeginNameEdit(const std::string& name) {
    const QList<QListWidgetItem*> found = fCast->findItems(QPToQString(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) return;
    fCast->setFocus(Qt::OtherFocusReason);
    fCast->setCurrentItem(found.front());
    // Must follow setCurrentItem, whose row change runs UpdateRemoveButton and could enable the
    // button again.
    fRemove->setEnabled(false);
    fCast->editItem(found.front());
}

void QPNavCastListPane::MoveFocus(bool /*backwards*/) { fCast->setFocus(Qt::TabFocusReason); }

// ---- script note ----

QPNavScriptNotePane::QPNavScriptNotePane(QWidget* parent) : QWidget(parent) {
    setObjectName("ScriptNotePane");
    auto* form = new QFormLayout(this);
    form->setContentsMargins(6, 6, 6, 6);
    fName = new QLineEdit(this);
    fName->setObjectName("Name");
    fColor = new QComboBox(this);
    fColor->setObjectName("Color");
    // Colour i sits in row i - 1, so the rows run from 0 to 6 for colours 1 to 7.
    for (int32_t i = 1; i <= 7; ++i)
        fColor->addItem(SwatchIcon(QPToQColor(QMScriptNote::ColorForIndex(i))), kNoteColorNames[i - 1]);
    fType = new QComboBox(this);
    fType->setObjectName("Type");
    fText = new QPlainTextEdit(this);
    fText->setObjectName("NoteText");
    fText->setTabChangesFocus(true);
    auto* row = new QHBoxLayout;
    row->addWidget(fColor);
    auto* typeLabel = new QLabel("T&ype:", this);
    typeLabel->setBuddy(fType);
    row->addWidget(typeLabel);
    row->addWidget(fType, 1);
    form->addRow("&Name:", fName);
    // A form row holding a layout gives its label no buddy, so the label is made by hand for its
    // shortcut to reach the colour combo.
    auto* colorLabel = new QLabel("C&olor:", this);
    colorLabel->setBuddy(fColor);
    form->addRow(colorLabel, row);
    form->addRow("Note &Text:", fText);
    auto* watcher = new QPNavFieldWatcher(this, *this);
    watcher->Watch(fName);
    watcher->Watch(fText);
    QObject::connect(fColor, &QComboBox::activated, this, [this] {
        if (!fFilling) CommitColor();
    });
    QObject::connect(fType, &QComboBox::activated, this, [this] {
        if (!fFilling) CommitType();
    });
    SetScriptPane(nullptr);
    Refresh();
}

void QPNavScriptNotePane::SetNameText(const std::string& text) { SetLineText(*fName, text); }
std::string QPNavScriptNotePane::GetNameText() { return QPFromQString(fName->text()); }

// Colour indexes start at 1 and rows at 0: index 3 picks row 2, "Yellow". An index outside 1 to 7
// clears the choice, which GetColorIndex answers as 0.
void QPNavScriptNotePane::SetColorIndex(int32_t index) {
    fFilling = true;
    fColor->setCurrentIndex(index >= 1 && index <= 7 ? index - 1 : -1);
    fFilling = false;
}

int32_t QPNavScriptNotePane::GetColorIndex() { return fColor->currentIndex() < 0 ? 0 : fColor->currentIndex() + 1; }
void QPNavScriptNotePane::SetNoteText(const std::string& text) { SetEditorText(*fText, text); }
std::string QPNavScriptNotePane::GetNoteText() { return QPFromQString(fText->toPlainText()); }

// "None" first (a note without a type), then the script's types, then
// the entry that asks for a new one.
void QPNavScriptNotePane::FillTypeList(const std::vector<std::string>& types) {
    fFilling = true;
    fTypes = {kNone};
    // kNone already leads the list, so a script type of that name is left out rather than shown
    // twice.
    for (const std::string& type : types)
        if (type != kNone) fTypes.push_back(type);
    fType->clear();
    for (const std::string& type : fTypes) fType->addItem(QPToQString(type));
    // This entry is not put in fTypes, so its row equals fTypes.size(); GetTypeText and
    // SetTypeText tell it from the real types by that.
    fType->addItem(kNewType);
    fFilling = false;
}

void QPNavScriptNotePane::SetTypeText(const std::string& type) {
    fFilling = true;
    // A type that is not in fTypes, kNewType among them, gives the end position and so picks the
    // last entry: with two types held, that is row 2.
    const auto found = std::ranges::find(fTypes, type);
    fType->setCurrentIndex(static_cast<int>(found - fTypes.begin()));
    fFilling = false;
}

std::string QPNavScriptNotePane::GetTypeText() {
    const int index = fType->currentIndex();
    return index >= 0 && index < static_cast<int>(fTypes.size()) ? fTypes[static_cast<size_t>(index)] : kNewType;
}

void QPNavScriptNotePane::SetFieldsEnabled(bool enabled) {
    for (QWidget* field : {static_cast<QWidget*>(fName), static_cast<QWidget*>(fColor), static_cast<QWidget*>(fType),
                           static_cast<QWidget*>(fText)})
        field->setEnabled(enabled);
}

void QPNavScriptNotePane::FocusNoteText() {
    // The caret goes to the start, so a long note is shown from its beginning.
    fText->moveCursor(QTextCursor::Start);
    fText->setFocus(Qt::OtherFocusReason);
}

// Waits in a modal dialog. Cancelling answers nullopt, while accepting a blank entry answers an
// empty string, so the caller can tell the two apart.
std::optional<std::string> QPNavScriptNotePane::AskNewTypeName() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, "New ScriptNote Type", "Enter Type:", QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return QPFromQString(name.trimmed());
}

void QPNavScriptNotePane::MoveFocus(bool /*backwards*/) { fName->setFocus(Qt::TabFocusReason); }
