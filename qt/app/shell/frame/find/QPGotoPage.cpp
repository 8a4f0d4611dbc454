/*
 * Turns the choice in the target list into a form, and the form's contents into calls on the
 * finders. A new row runs TargetChanged, which raises the matching form, refills its box from the
 * active text and ends in ValueEdited, which sets the caption and enabled state of the buttons.
 * Next and Previous trust those states, then jump to a named item or hand over to Step. One number
 * serves as list row, form index and target constant, so the order in MakeForms must match the
 * others. Label edits look the record up afresh, write through SetHeaderLabel and refill the form.
 */
#include "QPGotoPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>
#include <optional>

#include "QMDisplayMgr.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMAlert.h"
#include "QMInputFilter.h"
#include "QMMultiPageText.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMParDataObject.h"
#include "QMRevisionMgr.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMSceneNumberMgr.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"
#include "QMTxText.h"
#include "QPConvert.h"

namespace {

// The tab is laid out as a fixed form, in pixels, as the Find/Replace tab.
constexpr int kPageWidth = 430;
constexpr int kPageHeight = 170;
// The columns fit without overlap: the forms start at 150 and are 165 + 10 = 175 wide, so they end
// at 325 where the buttons begin, and the buttons end at 420, ten pixels short of the page width.
constexpr int kButtonX = 325;
constexpr int kButtonWidth = 95;
constexpr int kFormX = 150;
constexpr int kFormWidth = 165;

// The active document's news first.
constexpr std::string_view kWatched[] = {QMNotificationNames::kActiveDocumentChanged,
                                         QMNotificationNames::kSwitchPanelType, QMNotificationNames::kPaneActivated};

// Auto default is off because a dialog otherwise makes a focused push button its default, which
// would take Enter away from Next.
QPushButton* Button(QWidget* parent, const char* text, int y) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setAutoDefault(false);
    button->setGeometry(kButtonX, y, kButtonWidth, 26);
    return button;
}

// NoInsert keeps Enter in an editable box from adding the typed text to its list, which should
// hold just the names read from the text.
QComboBox* Combo(QWidget* parent, int y, bool editable) {
    auto* box = new QComboBox(parent);
    box->setEditable(editable);
    if (editable) box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(0, y, kFormWidth, 24);
    return box;
}

void Label(QWidget* parent, const char* text, int y, QWidget* buddy) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(0, y, kFormWidth + 10, 22);
    label->setBuddy(buddy);
}

std::string Text(const QComboBox& box) { return QPFromQString(box.currentText()); }

}  // namespace

// MakeForms has to run before the connections, since it creates the boxes and label buttons they
// use. The targets are listed with signals blocked, so the boxes stay empty until Refresh runs or
// a row is chosen.
QPGotoPage::QPGotoPage(QWidget* parent) : QWidget(parent) {
    fTargets = new QListWidget(this);
    fTargets->setGeometry(10, 32, 130, 120);
    auto* what = new QLabel(QStringLiteral("Go to &what:"), this);
    what->setGeometry(10, 8, 130, 22);
    what->setBuddy(fTargets);
    fForms = new QStackedWidget(this);
    fForms->setGeometry(kFormX, 8, kFormWidth + 10, kPageHeight - 16);
    MakeForms();
    fNext = Button(this, "&Next", 8);
    fNext->setDefault(true);
    fPrevious = Button(this, "&Previous", 40);
    fClose = Button(this, "&Close", 72);
    setFixedSize(kPageWidth, kPageHeight);

    connect(fTargets, &QListWidget::currentRowChanged, this, [this] { TargetChanged(); });
    // Typing arrives as an edit change and a pick from the list as an activation; both can switch
    // Next between stepping and going to a name.
    for (QComboBox* box : {fPageBox, fSceneBox}) {
        connect(box, &QComboBox::editTextChanged, this, [this] { ValueEdited(); });
        connect(box, &QComboBox::activated, this, [this] { ValueEdited(); });
    }
    connect(fNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(fPrevious, &QPushButton::clicked, this, [this] { Previous(); });
    connect(fDeleteLabel, &QPushButton::clicked, this, [this] { DeleteLabel(); });
    connect(fChangeLabel, &QPushButton::clicked, this, [this] { ChangeLabel(); });
    ShowTargets(Targets());
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        for (std::string_view name : kWatched) center->AddObserver(this, name);
}

QPGotoPage::~QPGotoPage() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        for (std::string_view name : kWatched) center->RemoveObserver(this, name);
}

void QPGotoPage::Notify(const QMNotification& notification) {
    // A hidden tab is filled when it shows.
    if (!isVisible()) return;
    // This test relies on the order of kWatched: entry 0 is the change of document, which rebuilds
    // targets and names. The other two leave the lists alone and just recheck the buttons.
    if (notification.GetName() == kWatched[0]) {
        Refresh();
    } else {
        ValueEdited();
    }
}

void QPGotoPage::Refresh() {
    ShowTargets(Targets());
    // Called by hand because ShowTargets blocks the list's signals: if the row falls back from 4
    // to 0, nothing else would switch the form.
    TargetChanged();
}

// Each boxForm call adds the next page to the stack, so the calls below give pages 0 to 5 in
// target order. Moving one would show the wrong form for a target unless the box table in
// TargetChanged and the constants move too.
QWidget* QPGotoPage::MakeForms() {
    // A form of its own: a box under its label.
    const auto boxForm = [this](const char* label, bool editable) {
        // Made without a parent; addWidget hands the page to the stack, which then owns it and its
        // children.
        auto* page = new QWidget;
        fForms->addWidget(page);
        QComboBox* box = Combo(page, 24, editable);
        Label(page, label, 0, box);
        return box;
    };
    // Two of these at x 0 and 85, each 80 wide, fill the form's 165 pixels exactly.
    const auto labelButton = [](QWidget* form, const QString& text, int x) {
        auto* button = new QPushButton(text, form);
        button->setAutoDefault(false);
        button->setGeometry(x, 60, 80, 26);
        return button;
    };
    fPageBox = boxForm("&Enter page number:", true);
    fSceneBox = boxForm("&Enter scene number:", true);
    fElementBox = boxForm("&Select Element:", false);
    // boxForm returns just the box, so its parent is the way back to the page that takes the extra
    // controls.
    QWidget* paragraph = fElementBox->parentWidget();
    fParagraphText = new QLineEdit(paragraph);
    fParagraphText->setGeometry(0, 80, kFormWidth, 24);
    Label(paragraph, "&Enter paragraph text:", 56, fParagraphText);
    fBookmarkBox = boxForm("&Enter bookmark name:", false);
    fRevisionBox = boxForm("&Enter revision name:", false);
    fLabelBox = boxForm("&Enter Label name:", false);
    QWidget* label = fLabelBox->parentWidget();
    fDeleteLabel = labelButton(label, QStringLiteral("&Delete"), 0);
    fChangeLabel = labelButton(label, QStringLiteral("C&hange..."), 85);
    return fForms;
}

// Gives -1 when no row is chosen; callers clamp it or let it fall to a default case.
int QPGotoPage::GetTarget() const { return fTargets->currentRow(); }

// An unchanged list returns early, leaving the chosen row untouched. Otherwise the row is kept by
// position: row 4 survives in a list of six, but becomes 0 when a single target is left.
void QPGotoPage::ShowTargets(const std::vector<std::string>& names) {
    const int count = static_cast<int>(names.size());
    bool same = fTargets->count() == count;
    for (int i = 0; same && i < count; ++i) same = fTargets->item(i)->text() == QPToQString(names[size_t(i)]);
    if (same) return;
    // Read before clear, which drops the current row. The blocker keeps the passing rows of the
    // refill from running TargetChanged.
    const int row = fTargets->currentRow();
    const QSignalBlocker blocker(fTargets);
    fTargets->clear();
    for (const std::string& name : names) fTargets->addItem(QPToQString(name));
    fTargets->setCurrentRow(row >= 0 && row < count ? row : 0);
}

// Refills a box without signals, so the caller must run ValueEdited itself. A fixed list keeps its
// choice by position, not by name: index 3 stays with five items, but with three items 3 >= 3
// falls back to the first. No items gives -1.
void QPGotoPage::FillKeeping(QComboBox& box, const std::vector<std::string>& items, bool selectFirst) {
    const QSignalBlocker blocker(box);
    const int kept = box.currentIndex();
    const QString edit = box.currentText();
    box.clear();
    for (const std::string& item : items) box.addItem(QPToQString(item));
    if (box.isEditable()) {
        // Adding the first item to an empty box also puts it in the edit field. Restoring the old
        // text undoes that; otherwise an empty page box would come back holding a name and Next
        // would jump there instead of stepping.
        box.setCurrentText(edit);
    } else if (selectFirst || kept < 0 || kept >= box.count()) {
        box.setCurrentIndex(box.count() > 0 ? 0 : -1);
    } else {
        box.setCurrentIndex(kept);
    }
}

// Shows the target's form and fills its list from the active text.
void QPGotoPage::TargetChanged() {
    // No chosen row (-1) is treated as target 0, so that the form index and the table below stay
    // in range.
    const int target = std::clamp(GetTarget(), 0, kTargetCount - 1);
    fForms->setCurrentIndex(target);
    QComboBox* const boxes[kTargetCount] = {fPageBox,     fSceneBox,    fElementBox,
                                            fBookmarkBox, fRevisionBox, fLabelBox};
    // The revisions list starts at its first set each time it is shown.
    FillKeeping(*boxes[target], TargetNames(target), target == kRevision);
    ValueEdited();
}

void QPGotoPage::ValueEdited() {
    const int target = GetTarget();
    const bool named = (target == kPage && !fPageBox->currentText().isEmpty()) ||
                       (target == kScene && !fSceneBox->currentText().isEmpty());
    fNext->setText(named ? QStringLiteral("Go &To") : QStringLiteral("&Next"));
    // The model decides whether stepping is possible at all; the rule after it can then only turn
    // Previous off, so it must come last.
    const bool enable = CanStep(target);
    fNext->setEnabled(enable);
    fPrevious->setEnabled(enable);
    // Bookmarks and labels are gone to by name only; a name is gone to,
    // not stepped from.
    if (named || target == kBookmark || target == kHeaderLabel) fPrevious->setEnabled(false);
}

void QPGotoPage::FocusInput() {
    switch (GetTarget()) {
        case kPage: fPageBox->setFocus(); break;
        case kScene: fSceneBox->setFocus(); break;
        case kParagraph: fParagraphText->setFocus(); break;
        case kBookmark: fBookmarkBox->setFocus(); break;
        case kRevision: fRevisionBox->setFocus(); break;
        case kHeaderLabel: fLabelBox->setFocus(); break;
        default: fTargets->setFocus(); break;
    }
}

void QPGotoPage::Next() {
    QMTextDisplay* display = ActiveDisplay();
    // The enabled state set by ValueEdited is checked here too, so a direct call obeys the same
    // rules as a click.
    if (!display || !fNext->isEnabled()) return;
    // A page or scene named in its box is gone to; an empty box steps on.
    switch (GetTarget()) {
        case kPage:
            if (fPageBox->currentText().isEmpty()) break;
            fPages.Find(Text(*fPageBox), display);
            return;
        case kScene:
            if (fSceneBox->currentText().isEmpty()) break;
            fScenes.Find(Text(*fSceneBox), display);
            return;
        case kBookmark:
        case kHeaderLabel: {
            // The box row is used as the index into the freshly built records, so both must list
            // the items in the same order. The bounds check covers a text that has lost items
            // since the box was filled.
            const int index = (GetTarget() == kBookmark ? fBookmarkBox : fLabelBox)->currentIndex();
            Items().Build(GetTarget() == kBookmark ? QMParDataKind::kBookmark : QMParDataKind::kLabel, display);
            if (index >= 0 && index < int(Items().GetRecords().size()))
                GoToParagraphData(Items().GetRecords()[size_t(index)], *display);
            return;
        }
        default: break;
    }
    // Reached by a paragraph, a revision, or an empty page or scene box.
    Step(QMDirection::kForward, *display);
}

void QPGotoPage::Previous() {
    QMTextDisplay* display = ActiveDisplay();
    if (!display || !fPrevious->isEnabled()) return;
    Step(QMDirection::kBackward, *display);
}

void QPGotoPage::Step(QMDirection direction, QMTextDisplay& display) {
    switch (GetTarget()) {
        case kPage: fPages.FindNext(direction, &display, {}); break;
        case kScene: fScenes.FindNext(direction, &display, {}); break;
        case kParagraph:
            // Typed paragraph text takes precedence: the element chosen above it counts only while
            // this field is empty.
            if (fParagraphText->text().isEmpty()) {
                fParagraphs.FindNext(direction, &display, Text(*fElementBox));
            } else {
                fParagraphs.FindText(QPFromQString(fParagraphText->text()), direction, &display);
            }
            break;
        case kRevision:
            // Without a chosen revision set there is nothing to step through, so the call does
            // nothing.
            if (fRevisionBox->currentIndex() >= 0) fRevisions.FindNext(direction, &display, Text(*fRevisionBox));
            break;
        default: break;
    }
}

namespace {

// A header label shows in the page headers: the script is laid out and
// drawn again, and its document takes itself as modified.
void SetHeaderLabel(QMTextDisplay& display, QMSPText& script, const std::string& label, int32_t offset) {
    // The label is stored before the script is invalidated and the change announced, so the new
    // layout and the observers find it in place.
    script.GetSceneNumberMgr()->SetParDataText(QMParDataKind::kLabel, label, offset);
    script.InvalidateAll();
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kScriptChanged, display.GetTextInterface()->AsSender());
}

}  // namespace

// The row alone is not enough, as the text may have changed since the box was filled. The record
// is returned by value, so a later Build cannot pull it away from the caller.
std::optional<QMParDataObject> QPGotoPage::ChosenLabel(QMTextDisplay& display) {
    const int index = fLabelBox->currentIndex();
    if (index < 0) return std::nullopt;
    Items().Build(QMParDataKind::kLabel, &display);
    if (index >= int(Items().GetRecords().size())) return std::nullopt;
    return Items().GetRecords()[size_t(index)];
}

void QPGotoPage::DeleteLabel() {
    QMTextDisplay* display = ActiveDisplay();
    QMSPText* script = ActiveScript();
    if (!display || !script) return;
    const std::optional<QMParDataObject> record = ChosenLabel(*display);
    if (!record) return;
    SetHeaderLabel(*display, *script, "", record->GetOffset());
    // The refill keeps the row by position: if row 2 was the last of three labels and two remain,
    // the first is chosen.
    TargetChanged();
}

void QPGotoPage::ChangeLabel() {
    QMTextDisplay* display = ActiveDisplay();
    QMSPText* script = ActiveScript();
    if (!display || !script) return;
    const std::optional<QMParDataObject> record = ChosenLabel(*display);
    if (!record) return;
    // Remembered before the question opens, because the box may be refilled while it waits. After
    // the answer this row picks the record again; the earlier record just supplies the name shown
    // for editing.
    const int index = fLabelBox->currentIndex();
    Filter anyText;
    const QMInputDialogResult result =
        ShowInputDialog(MakeResourceString(QMStringKeys::kQuillmate[246]), MakeResourceString(QMStringKeys::kQuillmate[247]),
                        record->GetName(), "OK", anyText);
    if (result.GetStatus() != QMInputDialogResult::kConfirmed) return;
    // The script may have changed while the question was open: the label's
    // paragraph is looked up again.
    Items().Build(QMParDataKind::kLabel, display);
    if (index >= int(Items().GetRecords().size())) return;
    SetHeaderLabel(*display, *script, result.GetText(), Items().GetRecords()[size_t(index)].GetOffset());
    TargetChanged();
    const QSignalBlocker blocker(fLabelBox);
    // Puts the choice back on the changed label in case a refill moved it, provided the row still
    // exists.
    if (index < fLabelBox->count()) fLabelBox->setCurrentIndex(index);
}
