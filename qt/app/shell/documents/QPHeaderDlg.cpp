/*
 * Edits a paged text's header and footer on copies, so the document stays as it is until Apply
 * runs. Open finds the paged text, the constructor copies header and footer into two working
 * texts, and BuildTextTab puts each into a text window. Apply takes a snapshot of the document's
 * state, builds a second one from the working texts and the options page, writes that one and
 * records both for undo. Every way of closing passes through closeEvent, where fClosing tells
 * whether Apply is still due. The options page reads and writes the header manager through static
 * functions, so undo can use them without a window.
 */
#include "QPHeaderDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "QMEmbeddedHeaderObject.h"
#include "QMEmbeddedRefMsgHandler.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMProgramRangeSpecs.h"
#include "QMSettingsUndoObject.h"
#include "QMTxDocument.h"
#include "QMUndoMgrImp.h"
#include "QPNonActivatableButton.h"
#include "QPTxWindow.h"

// A QPointer, so it turns null by itself when the editor is deleted on close.
QPointer<QPHeaderDlg> QPHeaderDlg::sOpen;

namespace {

// The working texts are laid out a paper's width wide, as they print.
constexpr int32_t kTextWidth = 612;

// The type is also the button's place in fButtons, as type - 1, so the types listed here must lie
// between 1 and 6. The ampersand marks the caption's shortcut letter.
struct FieldCaption {
    uint32_t type;
    const char* caption;
};
constexpr FieldCaption kFieldButtons[] = {{QMHeaderField::kPage, "&Page"},
                                         {QMHeaderField::kDate, "&Date"},
                                         {QMHeaderField::kScene, "&Scene"},
                                         {QMHeaderField::kLabel, "&Label"},
                                         {QMHeaderField::kActiveRevision, "Active &Revision"},
                                         {QMHeaderField::kCollatedRevisions, "&Collated Revisions"}};

QMHeaderMgr& ManagerOf(QMMultiPageText& text) { return text.GetPageData().headerMgr; }

// The header and footer of a text as a whole, to put back (undo).
struct HeaderState {
    // Copying a HeaderState copies the pointers, not the texts, so copies share the same header
    // and footer.
    std::shared_ptr<QMTxText> header;
    std::shared_ptr<QMTxText> footer;
    QPHeaderFooterOptionsPage::Values options;

    // Copies both texts into fresh ones without an undo history, so later edits to the document
    // leave the state as it was.
    static HeaderState Of(QMMultiPageText& text) {
        const QMHeaderMgr& manager = ManagerOf(text);
        HeaderState state{std::make_shared<QMTxText>(nullptr, nullptr), std::make_shared<QMTxText>(nullptr, nullptr),
                          QPHeaderFooterOptionsPage::Of(text)};
        state.header->Assign(manager.GetHeaderText());
        state.footer->Assign(manager.GetFooterText());
        return state;
    }
    // The texts go in before the options, because Put then drops the known heights and lays the
    // pages out from the new texts.
    void ApplyTo(QMMultiPageText& text) const {
        QMHeaderMgr& manager = ManagerOf(text);
        manager.GetHeaderText().Assign(*header);
        manager.GetFooterText().Assign(*footer);
        QPHeaderFooterOptionsPage::Put(text, options);
    }
};

}  // namespace

QPHeaderDlg* QPHeaderDlg::Open(QMDocument& document, QWidget& view) {
    auto* owner = dynamic_cast<QMTxDocument*>(&document);
    auto* text = owner ? dynamic_cast<QMMultiPageText*>(owner->GetText()) : nullptr;
    if (!text) return nullptr;
    // close() runs closeEvent with fClosing still false, so the earlier editor applies its changes
    // first.
    if (sOpen) sOpen->close();
    auto* editor = new QPHeaderDlg(document, *text, view.window());
    sOpen = editor;
    // The document goes with its window: the editor must not outlive it.
    connect(&view, &QObject::destroyed, editor, [editor] { editor->Cancel(); });
    editor->show();
    editor->raise();
    editor->activateWindow();
    editor->fWindows[0]->setFocus();
    return editor;
}

QPHeaderDlg* QPHeaderDlg::Current() { return sOpen.data(); }

// The focus widget is noted in the initializer list, before any control of the editor exists to
// take the focus.
QPHeaderDlg::QPHeaderDlg(QMDocument& document, QMMultiPageText& text, QWidget* parent)
    : QWidget(parent, Qt::Window), fDocument(document), fText(text), fFocusBefore(QApplication::focusWidget()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Header and Footer"));
    setMinimumHeight(200);
    const QMHeaderMgr& manager = ManagerOf(fText);
    // Both working texts must exist before BuildTextTab, which plugs them into its windows.
    for (int tab = 0; tab < 2; ++tab) {
        fHistories[tab] = std::make_unique<QMUndoMgrImp>();
        // The text holds a bare pointer to its history. fHistories is declared before fTexts, so
        // the texts are destroyed first.
        fTexts[tab] = std::make_unique<QMTxText>(fHistories[tab].get(), nullptr);
        fTexts[tab]->Assign(tab == 0 ? manager.GetHeaderText() : manager.GetFooterText());
        fTexts[tab]->SetEmbeddedRefMsgHandler(std::make_unique<QMEmbeddedHeaderMsgHandler>());
        // The caret starts at the end, where a title is most often added.
        fTexts[tab]->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(fTexts[tab]->GetTextLength()), QMRedraw::kNo);
    }
    auto* column = new QVBoxLayout(this);
    fTabs = new QTabWidget(this);
    fTabs->addTab(BuildTextTab(0), QStringLiteral("Header"));
    fTabs->addTab(BuildTextTab(1), QStringLiteral("Footer"));
    // Third in the row, so its index is 2: Apply switches to that number, and ActiveTextTab
    // answers -1 for it.
    fOptions = new QPHeaderFooterOptionsPage(fText, this);
    fTabs->addTab(fOptions, QStringLiteral("&Options"));
    column->addWidget(fTabs, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Ok(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Cancel(); });
    column->addWidget(buttons);
    // Each text tab undoes its own edits.
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, [this] {
        const int tab = ActiveTextTab();
        if (tab >= 0 && fHistories[tab]->CanUndo()) fHistories[tab]->Undo();
    });
    auto* redo = new QShortcut(QKeySequence::Redo, this);
    connect(redo, &QShortcut::activated, this, [this] {
        const int tab = ActiveTextTab();
        if (tab >= 0 && fHistories[tab]->CanRedo()) fHistories[tab]->Redo();
    });
    // Escape drops every change, whichever control has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { Cancel(); });
    connect(fTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index < 2) fWindows[index]->setFocus();
    });
    resize(kTextWidth + 80, 320);
}

// The text windows are child widgets, deleted only by the QWidget destructor, after the members
// and with them fTexts are gone. Without PlugText(nullptr) they would still point at destroyed
// texts.
QPHeaderDlg::~QPHeaderDlg() {
    // The text windows let go of the working texts before they go.
    for (QPTxWindow* window : fWindows)
        if (window) window->PlugText(nullptr);
    // Null when the widget that had the focus was deleted meanwhile.
    if (fFocusBefore) fFocusBefore->setFocus();
}

// Needs fTexts[tab] to be filled already. The buttons need no tab number of their own: InsertField
// works on the tab in front, which is the one whose button was clicked.
QWidget* QPHeaderDlg::BuildTextTab(int tab) {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    fWindows[tab] = new QPTxWindow(page);
    fWindows[tab]->setObjectName(QStringLiteral("Editor"));
    fWindows[tab]->setMinimumSize(kTextWidth + 20, 80);
    column->addWidget(fWindows[tab], 1);
    auto* row = new QHBoxLayout();
    for (const FieldCaption& field : kFieldButtons) {
        // The field buttons hand the focus back to the text, except
        // Collated Revisions, an ordinary button that takes it.
        QPushButton* button = nullptr;
        if (field.type == QMHeaderField::kCollatedRevisions) {
            button = new QPushButton(QString::fromLatin1(field.caption), page);
            button->setAutoDefault(false);
        } else {
            auto* fieldButton = new QPNonActivatableButton(QString::fromLatin1(field.caption), page);
            fieldButton->SetTextWindow(fWindows[tab]);
            button = fieldButton;
        }
        connect(button, &QPushButton::clicked, this, [this, type = field.type] { InsertField(type); });
        // FieldButton looks the button up with the same type - 1.
        fButtons[tab][field.type - 1] = button;
        row->addWidget(button);
    }
    column->addLayout(row);
    // The text keeps the paper's width of 612 whatever the window's size, so its lines do not
    // rewrap when the editor is resized; the window's minimum of 632 leaves room for it.
    fTexts[tab]->SetViewRect(QMRect(0, 0, kTextWidth, 20000));
    fWindows[tab]->PlugText(fTexts[tab].get());
    return page;
}

QPHeaderFooterOptionsPage::QPHeaderFooterOptionsPage(QMMultiPageText& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HeaderFooterOptions"));
    const Values values = Of(text);
    auto* grid = new QGridLayout(this);
    fShowHeader = new QCheckBox(QStringLiteral("Show &header"), this);
    fShowHeader->setObjectName(QStringLiteral("showHeader"));
    fHeaderFirst = new QCheckBox(QStringLiteral("Show h&eader on first page"), this);
    fHeaderFirst->setObjectName(QStringLiteral("headerOnFirstPage"));
    fShowFooter = new QCheckBox(QStringLiteral("Show &footer"), this);
    fShowFooter->setObjectName(QStringLiteral("showFooter"));
    fFooterFirst = new QCheckBox(QStringLiteral("Show footer on f&irst page"), this);
    fFooterFirst->setObjectName(QStringLiteral("footerOnFirstPage"));
    // The boxes are set before their toggled signals are connected, which is why the constructor
    // calls UpdateFirstPageBoxes itself at the end.
    fShowHeader->setChecked(values.headerShown);
    fHeaderFirst->setChecked(values.headerFirst);
    fShowFooter->setChecked(values.footerShown);
    fFooterFirst->setChecked(values.footerFirst);
    // The manager keeps an offset, the writer sees a page number: offset 0 shows as 1, offset 4 as
    // 5. Shown() takes the 1 off again.
    fStartingPage = new QLineEdit(QString::number(values.offset + 1), this);
    fStartingPage->setObjectName(QStringLiteral("startingPage"));
    fStartingPage->setMaxLength(kMaxStartingPageDigits);
    // The pattern also accepts an empty field, so that the writer can clear it and type anew;
    // Check catches the field if it stays empty.
    fStartingPage->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    auto* label = new QLabel(QStringLiteral("Sta&rting page number:"), this);
    label->setBuddy(fStartingPage);
    grid->addWidget(fShowHeader, 0, 0);
    grid->addWidget(fHeaderFirst, 1, 0);
    grid->addWidget(fShowFooter, 0, 1);
    grid->addWidget(fFooterFirst, 1, 1);
    grid->addWidget(label, 2, 0);
    grid->addWidget(fStartingPage, 2, 1);
    grid->setRowStretch(3, 1);
    connect(fShowHeader, &QCheckBox::toggled, this, [this] { UpdateFirstPageBoxes(); });
    connect(fShowFooter, &QCheckBox::toggled, this, [this] { UpdateFirstPageBoxes(); });
    UpdateFirstPageBoxes();
}

QPHeaderFooterOptionsPage::Values QPHeaderFooterOptionsPage::Of(QMMultiPageText& text) {
    const QMHeaderMgr& manager = ManagerOf(text);
    // The order must follow the fields of Values, as four of the five are bools and a swap would
    // still compile.
    return {manager.IsHeaderShown(), manager.IsHeaderOnFirstPage(), manager.IsFooterShown(),
            manager.IsFooterOnFirstPage(), manager.GetPageNumberOffset()};
}

// The settings go in first and ForgetHeights follows, so that SetPageArea, given the page
// rectangle it already has, works from the new values.
void QPHeaderFooterOptionsPage::Put(QMMultiPageText& text, const Values& values) {
    QMHeaderMgr& manager = ManagerOf(text);
    manager.SetHeaderShown(values.headerShown ? QMShown::kShown : QMShown::kHidden,
                           values.headerFirst ? QMOnFirstPage::kYes : QMOnFirstPage::kNo);
    manager.SetFooterShown(values.footerShown ? QMShown::kShown : QMShown::kHidden,
                           values.footerFirst ? QMOnFirstPage::kYes : QMOnFirstPage::kNo);
    manager.SetPageNumberOffset(values.offset);
    manager.ForgetHeights();
    // The reserves follow the new header and footer; the pages too.
    text.SetPageArea(text.GetPageRect());
    text.InvalidateRange(QMProgramRangeSpecs::Document());
}

// Only an empty field is refused; 0 passes and gives an offset of -1.
bool QPHeaderFooterOptionsPage::Check() {
    if (!fStartingPage->text().isEmpty()) return true;
    QMessageBox::warning(this, window()->windowTitle(), QStringLiteral("Please enter the starting page number."));
    fStartingPage->setFocus();
    return false;
}

// An empty field would read as 0 and give -1 like a typed 0, so Apply tests for it beforehand. A
// disabled first page box is still read and keeps its tick.
QPHeaderFooterOptionsPage::Values QPHeaderFooterOptionsPage::Shown() const {
    return {fShowHeader->isChecked(), fHeaderFirst->isChecked(), fShowFooter->isChecked(), fFooterFirst->isChecked(),
            fStartingPage->text().toInt() - 1};
}

void QPHeaderFooterOptionsPage::UpdateFirstPageBoxes() {
    fHeaderFirst->setEnabled(fShowHeader->isChecked());
    fFooterFirst->setEnabled(fShowFooter->isChecked());
}

int QPHeaderDlg::ActiveTextTab() const {
    const int index = fTabs->currentIndex();
    return index == 0 || index == 1 ? index : -1;
}

// Does nothing on the Options tab. The position handed over is the start of the selection: with 3
// to 8 selected it is 3.
void QPHeaderDlg::InsertField(uint32_t type) {
    const int tab = ActiveTextTab();
    if (tab < 0) return;
    QMTxText& text = *fTexts[tab];
    const QMGenericRange<int> selection = text.GetSelectionRange();
    text.InsertEmbeddedRef(QMEmbeddedHeaderObject(QMHeaderField::Name(type), type),
                           QMTextPosition(selection.GetStart()));
    fWindows[tab]->Redraw();
}

bool QPHeaderDlg::Apply() {
    // Tested before anything is written, so a refusal leaves the document untouched. The Options
    // tab comes forward first, so that the field Check gives the focus to is in sight.
    if (fOptions->StartingPageField().text().isEmpty()) {
        fTabs->setCurrentIndex(2);
        return fOptions->Check();
    }
    const HeaderState before = HeaderState::Of(fText);
    HeaderState after = before;
    after.options = fOptions->Shown();
    for (int tab = 0; tab < 2; ++tab) fTexts[tab]->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
    // After the copy above, both states share their texts. Fresh ones are needed here, or Assign
    // would overwrite the header and footer kept for undo.
    after.header = std::make_shared<QMTxText>(nullptr, nullptr);
    after.footer = std::make_shared<QMTxText>(nullptr, nullptr);
    after.header->Assign(*fTexts[0]);
    after.footer->Assign(*fTexts[1]);
    after.ApplyTo(fText);
    if (auto* owner = dynamic_cast<QMTxDocument*>(&fDocument)) {
        QMMultiPageText& text = fText;
        // The change is already in the document at this point. The closures hold their states by
        // value but the text by reference, so the text must live as long as the undo entry.
        QMRecordSettingsChange(
            owner->GetUndoMgr(), "Header and Footer", [&text, before] { before.ApplyTo(text); },
            [&text, after] { after.ApplyTo(text); });
    }
    fDocument.SetModified(true);
    return true;
}

void QPHeaderDlg::Ok() {
    if (!Apply()) return;
    // Set before close(), so that closeEvent does not apply a second time.
    fClosing = true;
    close();
}

void QPHeaderDlg::Cancel() {
    // Makes closeEvent skip Apply, so the working texts are dropped with the window.
    fClosing = true;
    close();
}

// Closing the window by its frame keeps the changes.
void QPHeaderDlg::closeEvent(QCloseEvent* event) {
    if (!fClosing) {
        if (!Apply()) {
            // Apply refused: the window stays open and fClosing stays false, so the next attempt
            // applies again.
            event->ignore();
            return;
        }
        fClosing = true;
    }
    QWidget::closeEvent(event);
}

void QPHeaderDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    // Return and the keypad's Enter confirm only on the Options tab; on a text tab they go on to
    // QWidget.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ActiveTextTab() < 0) {
        Ok();
        return;
    }
    QWidget::keyPressEvent(event);
}
