/*
 * Runs a modeless window with a find and replace tab and a go-to tab, working on the text display
 * that is active at the moment. ActiveDisplay is asked again whenever it is needed, and
 * PageActivated and changeEvent bring the buttons, the element list and the search state up to
 * date when a tab or the window comes to the front. The find page is a fixed form, so a change of
 * its height goes through PageHeightChanged, which resizes the sheet and the window around it.
 */
#include "QPFindGotoDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

#include "QMDisplayMgr.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPConvert.h"
#include "QPWindowUtilities.h"

namespace {

// The pages are laid out as fixed forms, in pixels.
constexpr int kPageWidth = 430;
constexpr int kButtonX = 325;
constexpr int kButtonWidth = 95;
constexpr int kMargin = 7;

// A display without a text interface counts as none, so callers may use GetTextInterface on the
// result without a test of their own.
QMTextDisplay* ActiveDisplay() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    return display && display->GetTextInterface() ? display : nullptr;
}

QLabel* Label(QWidget* parent, const char* text, const QRect& rect, QWidget* buddy = nullptr) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(rect);
    if (buddy) label->setBuddy(buddy);
    return label;
}

QPushButton* Button(QWidget* parent, const char* text, int y) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    // Return belongs to the window (keyPressEvent), whichever control has
    // the focus.
    button->setAutoDefault(false);
    button->setGeometry(kButtonX, y, kButtonWidth, 26);
    return button;
}

QComboBox* EditCombo(QWidget* parent, const QRect& rect) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(rect);
    return box;
}

QFrame* Marker(QWidget* parent, int y) {
    auto* marker = new QFrame(parent);
    marker->setGeometry(0, y, 1, 1);
    marker->hide();
    return marker;
}

}  // namespace

// The Find/Replace tab.

QPFindReplacePage::QPFindReplacePage(QWidget* parent) : QWidget(parent) {
    fFind = EditCombo(this, QRect(105, 10, 210, 24));
    Label(this, "Fi&nd what:", QRect(10, 10, 95, 24), fFind);
    fReplace = EditCombo(this, QRect(105, 42, 210, 24));
    Label(this, "Re&place with:", QRect(10, 42, 95, 24), fReplace);
    fMatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    fMatchCase->setGeometry(10, 76, 190, 22);
    fWholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    fWholeWord->setGeometry(10, 100, 190, 22);
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    direction->setGeometry(205, 72, 110, 56);
    fUp = new QRadioButton(QStringLiteral("&Up"), direction);
    fUp->setGeometry(8, 24, 45, 22);
    fDown = new QRadioButton(QStringLiteral("&Down"), direction);
    fDown->setGeometry(54, 24, 55, 22);
    fDown->setChecked(true);
    fFindNext = Button(this, "&Find Next", 8);
    fFindNext->setDefault(true);
    fReplaceButton = Button(this, "&Replace", 40);
    fReplaceAll = Button(this, "Replace &All", 72);
    // This caption is neither of the two that QPToggleMoreLess knows, so the call at the end of
    // the constructor takes the short branch and sets the proper text.
    fMoreLess = Button(this, "More/Less", 104);
    fStatus = new QLabel(this);
    fStatus->setGeometry(10, 136, 300, 22);
    // The two markers cut the page by height. The status line ends at 158, above the short mark at
    // 166, while the search label starts at 168 and the list ends at 320, above the long mark at
    // 330. A control added here must start above 166 to be enabled in the short form.
    fShortMarker = Marker(this, 166);
    fElements = new QListWidget(this);
    fElements->setGeometry(10, 190, 305, 130);
    fSearchInLabel = Label(this, "&Search in:", QRect(10, 168, 200, 20), fElements);
    fLongMarker = Marker(this, 330);
    setFixedWidth(kPageWidth);

    connect(fFindNext, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(fReplaceButton, &QPushButton::clicked, this, [this] { Replace(); });
    connect(fReplaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    connect(fMoreLess, &QPushButton::clicked, this, [this] { ToggleMoreLess(); });
    connect(fElements, &QListWidget::itemChanged, this, [this] { StoreElementChecks(); });

    // The page opens short: the button's first caption.
    QPToggleMoreLess(*this, *fShortMarker, *fLongMarker, *fMoreLess);
}

std::string QPFindReplacePage::GetFindText() const { return QPFromQString(fFind->currentText()); }

std::string QPFindReplacePage::GetStatusText() const { return QPFromQString(fStatus->text()); }

void QPFindReplacePage::SetFindText(const std::string& text) { fFind->setCurrentText(QPToQString(text)); }

void QPFindReplacePage::EnableFindButtons(bool enable) {
    for (QPushButton* button : {fFindNext, fReplaceButton, fReplaceAll}) button->setEnabled(enable);
}

// Adds the text unless it is already there, in which case the entry keeps its place: with a, b in
// the history, "a" changes nothing and "c" gives a, b, c. Clearing the box also clears its edit
// field, so the text is saved first and put back last.
void QPFindReplacePage::AddToHistory(QComboBox& box, std::vector<std::string>& history) {
    const std::string text = QPFromQString(box.currentText());
    if (std::ranges::find(history, text) == history.end()) history.push_back(text);
    const QString edit = box.currentText();
    box.clear();
    for (const std::string& entry : history) box.addItem(QPToQString(entry));
    box.setCurrentText(edit);
}

std::string QPFindReplacePage::GetReplaceText() const { return QPFromQString(fReplace->currentText()); }
bool QPFindReplacePage::IsMatchCase() const { return fMatchCase->isChecked(); }
bool QPFindReplacePage::IsWholeWord() const { return fWholeWord->isChecked(); }
bool QPFindReplacePage::IsSearchUp() const { return fUp->isChecked(); }
void QPFindReplacePage::SetStatusText(const std::string& text) { fStatus->setText(QPToQString(text)); }
void QPFindReplacePage::AddFindTextToHistory() { AddToHistory(*fFind, fFindHistory); }
void QPFindReplacePage::AddReplaceTextToHistory() { AddToHistory(*fReplace, fReplaceHistory); }

void QPFindReplacePage::ToggleMoreLess() {
    fLong = QPToggleMoreLess(*this, *fShortMarker, *fLongMarker, *fMoreLess);
    if (auto* dialog = dynamic_cast<QPFindGotoDialog*>(window())) dialog->PageHeightChanged(height());
    // The toggle enables the children above the new height, the find buttons among them, so their
    // state is set again from the active display.
    EnableFindButtons(ActiveDisplay() != nullptr);
}

void QPFindReplacePage::UpdateElementList() {
    // Filling the list emits itemChanged, which would run StoreElementChecks on a half-built list
    // and reset the search. The blocker holds until the method returns.
    const QSignalBlocker blocker(fElements);
    fElements->clear();
    QMTextDisplay* display = ActiveDisplay();
    QMSPText* script = display ? ScriptTextOf(display->GetTextInterface()) : nullptr;
    fElements->setVisible(script != nullptr);
    fSearchInLabel->setVisible(script != nullptr);
    if (!script) return;
    const QMElementList& elements = script->GetElementList();
    for (int32_t i = 0; i < elements.GetCount(); ++i) {
        const std::string& name = elements.At(i).GetName();
        auto* item = new QListWidgetItem(QPToQString(name), fElements);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The checks are kept by element name in the engine, so they survive the rebuild of the
        // list.
        item->setCheckState(fEngine.IsElementChecked(name) ? Qt::Checked : Qt::Unchecked);
    }
}

void QPFindReplacePage::StoreElementChecks() {
    for (int i = 0; i < fElements->count(); ++i) {
        const QListWidgetItem* item = fElements->item(i);
        fEngine.SetElementChecked(QPFromQString(item->text()), item->checkState() == Qt::Checked);
    }
    fEngine.ResetSearch();
}

// The window.

QPFindGotoDialog::QPFindGotoDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Find/Goto"));
    setModal(false);
    fSheet = new QTabWidget;
    fFindPage = new QPFindReplacePage;
    fGotoPage = new QPGotoPage;
    // The tab numbers kFindTab and kGotoTab are compared with the sheet's indexes, so the order of
    // these two calls must match them.
    fSheet->addTab(fFindPage, QStringLiteral("Find/Replace"));
    fSheet->addTab(fGotoPage, QStringLiteral("Go to"));
    QPEmbedPropertySheet(*this, fSheet);
    // Done before currentChanged is connected, as this call steps through the pages and would
    // otherwise run PageActivated on the way. The connection alone then brings no signal for the
    // page already shown, hence the direct call at the end.
    FitPropertySheetToRect(*fSheet, QRect(kMargin, kMargin, kPageWidth + 8, fSheet->sizeHint().height()));
    connect(fSheet, &QTabWidget::currentChanged, this, [this](int index) { PageActivated(index); });
    connect(fGotoPage->fClose, &QPushButton::clicked, this, [this] { hide(); });
    PageActivated(kFindTab);
}

QPFindGotoDialog::~QPFindGotoDialog() = default;

// With a tab bar 24 high, a page of 166 gives 24 + 8 + 166 = 198 for the sheet and 198 + 14 = 212
// for the window; the long page of 330 gives 362 and 376. The widths stay at 438 and 452.
void QPFindGotoDialog::PageHeightChanged(int pageHeight) {
    const int nonPage = fSheet->tabBar()->sizeHint().height() + 8;
    fSheet->setFixedSize(kPageWidth + 8, nonPage + pageHeight);
    setFixedSize(kPageWidth + 8 + 2 * kMargin, nonPage + pageHeight + 2 * kMargin);
}

void QPFindGotoDialog::PageActivated(int index) {
    QWidget* page = fSheet->widget(index);
    if (!page) return;
    const bool active = ActiveDisplay() != nullptr;
    if (index == kFindTab) {
        fFindPage->UpdateElementList();
        fFindPage->EnableFindButtons(active);
        fFindPage->GetEngine().ResetSearch();
        fFindPage->fStatus->clear();
        fFindPage->fFindNext->setDefault(true);
        fFindPage->fFind->setFocus();
    } else {
        fGotoPage->Refresh();
        fGotoPage->fNext->setDefault(true);
        fGotoPage->FocusInput();
    }
    PageHeightChanged(page->height());
}

void QPFindGotoDialog::ShowPage(int32_t tab) {
    if (tab != kFindTab && tab != kGotoTab) return;
    // Selecting the tab that is already current emits no signal, so its page is refreshed by hand;
    // for the other tab currentChanged does it. Either way PageActivated runs once.
    if (fSheet->currentIndex() == tab) PageActivated(tab);
    fSheet->setCurrentIndex(tab);
    show();
    raise();
    activateWindow();
}

bool QPFindGotoDialog::HasFindText() const { return !fFindPage->GetFindText().empty(); }

// True means that a search was started, not that it found something.
bool QPFindGotoDialog::FindNext() {
    if (!HasFindText()) return false;
    fFindPage->FindNext();
    return true;
}

void QPFindGotoDialog::FindSelection() {
    QMTextDisplay* display = ActiveDisplay();
    if (!display) return;
    const std::string selected = display->GetTextInterface()->GetText(QMProgramRangeSpecs::Selection(),
                                                                       QMCaseStyles::kIgnore, QMObjectMarks::kDrop);
    // An empty selection leaves the previous find text as it was and starts no search.
    if (selected.empty()) return;
    fFindPage->SetFindText(selected);
    fFindPage->FindNext();
}

void QPFindGotoDialog::keyPressEvent(QKeyEvent* event) {
    // Return anywhere is the active tab's default button; Escape hides.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (fSheet->currentIndex() == kFindTab) {
            if (fFindPage->fFindNext->isEnabled()) fFindPage->FindNext();
        } else {
            fGotoPage->Next();
        }
        // Taking the key here keeps QDialog from clicking the default button as well, which could
        // search twice.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QPFindGotoDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes on losing the activation too, so the second test is needed. While the window
    // was behind, the writer may have edited the text or gone to another document, so what depends
    // on the active display is read again. Unlike PageActivated, this does not clear the status
    // text.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        fFindPage->GetEngine().ResetSearch();
        fFindPage->EnableFindButtons(ActiveDisplay() != nullptr);
        fFindPage->UpdateElementList();
        if (fSheet->currentIndex() == kGotoTab) fGotoPage->Refresh();
    }
}
