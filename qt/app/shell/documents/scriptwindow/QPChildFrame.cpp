#include "QPChildFrame.h"
#include "QPDocumentWindows.h"
#include "QPMainFrameInterface.h"
#include "QPTextDisplay.h"

#include "QPScenePaneView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMainWindow>
#include <QStatusBar>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

#include "QMAutoSpellChecker.h"
#include "QMCommandIDs.h"
#include "QMIgnoreUncapPolicy.h"
#include "QMSpellCheckEngineImp.h"
#include "QMTxTextSpellMgr.h"
#include "QMCommandUIObject.h"
#include "QMFindCommand.h"
#include "QMPoint.h"
#include "QMPrintFactory.h"
#include "QMPrintOptions.h"
#include "QMMultiPageText.h"
#include "QMPrintSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScriptPaneCommands.h"
#include "QMScriptPrintMgr.h"
#include "QMSPCommandHndlr.h"
#include "QMTextPosition.h"
#include "QPCloseQuestion.h"
#include "QMTextDisplay.h"
#include "QMTextToSpeechPlayer.h"
#include "QPPreviewView.h"
#include "QPPrinterChoice.h"
#include "QPTitlePageDocument.h"
#include "QPTitlePageView.h"
#include "QMTxText.h"
#include "QPHeaderDlg.h"
#include "QPPageLayoutDialog.h"
#include "QMScriptNoteWindowFactory.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPScriptCompareController.h"
#include "QPSplitterWnd.h"
#include "QPTxWindow.h"
#include "QPViewFactory.h"

QPChildFrame::QPChildFrame(std::unique_ptr<QPSPDocument> document, QWidget* parent)
    : QWidget(parent), fDocument(document.release()) {
    // The script pane's own commands (dual dialogue, bookmarks, the views)
    // join its factory's table; adding them again replaces them.
    QMAddScriptPaneCommands(QMScriptPaneCommandFactory::Table(), QMScriptPaneCommandFactory::ReadOnlyTable());
    // Next and Previous Revision, and the bookmarks dialog.
    QMAddFindCommands(QMScriptPaneCommandFactory::Table());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Keys reach a script only through the window that has the focus, so
    // every shown script may take Typefill's part in them.
    QMSPText& script = fDocument->GetScriptDocument().GetSPText();
    if (auto* base = dynamic_cast<QMSPTxTextBase*>(&script.GetBase())) base->SetActive(QMSPTxTextBase::QMActive::kYes);
    fScriptKeys = std::make_unique<QMScriptPaneKeyHandlerFactory>(script);
    fNoText = new QPTxWindow(this);
    fNoText->hide();
    fPanes = new QPSplitterWnd(fDocument->GetScriptDocument(), [this](QPSPDisplay& display) { Configure(display); }, this);
    layout->addWidget(fPanes);
    setFocusProxy(fPanes);
    fDocument->SetView(this);
    fDocument->SetPanes(fPanes);
    UpdateReadOnly();
    // Views and splits are how the writer looks at the script: they are
    // saved with it, but change nothing that asks to be saved.
    QMTxText& text = *fDocument->GetScriptDocument().GetText();
    fSpellSession = std::make_shared<QMTxTextSpellMgr>(&text, std::make_shared<QMIgnoreUncapInParentheticals>(script));
    fSpellChecker = std::make_unique<QMSPAutoSpellChecker>(script, text, fSpellSession);
    for (QPSPDisplay* display : fPanes->ScriptDisplays()) display->SetSpellCheck(fSpellSession);
}

void QPChildFrame::StartSpelling() {
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    if (engine == nullptr) return;
    // Also a user dictionary that cannot be used (learned words are then
    // not kept) is said.
    std::string why = engine->GetStatusMessage();
    if (why.empty() && engine->IsSpellingLoaded()) return;
    if (why.empty()) why = "Spelling cannot be checked: no dictionary was found.";
    if (QPMainFrameInterface* frame = QPMainFrameInterface::Get())
        frame->ShowNotice(why, kSpellingNoticeMs);
    else if (auto* window = qobject_cast<QMainWindow*>(this->window()))
        window->statusBar()->showMessage(QString::fromStdString(why));
}

// A new pane's text window shows the script with the script pane's keys
// and commands.
void QPChildFrame::Configure(QPSPDisplay& display) {
    display.SetScriptKeys(fScriptKeys.get());
    display.SetModeSwitch([this](int32_t mode) { fPanes->DoCommand(ViewCommandOf(mode)); });
    display.SetCommandFactory(fReadOnly ? static_cast<QMTextPaneCommandFactory*>(&fReadOnlyPaneCommands)
                                        : &fPaneCommands);
    display.PlugText(fDocument->GetScriptDocument().GetText());
    // The context menu's spelling answers go through the window's checker.
    display.SetSpellCheck(fSpellSession);
}

void QPChildFrame::PlugText() {
    for (QPSPDisplay* display : fPanes->ScriptDisplays()) display->PlugText(fDocument->GetScriptDocument().GetText());
    UpdateReadOnly();
}

QPTxWindow& QPChildFrame::GetTextWindow() const {
    if (QPSPDisplay* display = fPanes->ScriptDisplay()) return *display;
    return *fNoText;
}

void QPChildFrame::SetTextActive(bool active) {
    fDocument->GetScriptDocument().GetText()->SetActive(active ? QMSwitch::kOn : QMSwitch::kOff);
}

// The text draws on the surface it was plugged into: once the window has
// its first real size it is plugged in again, so that the page is drawn
// over the whole window.
void QPChildFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (fShown) return;
    fShown = true;
    QMetaObject::invokeMethod(this, [this] { PlugText(); }, Qt::QueuedConnection);
    // The dictionaries load on a thread of their own while the window
    // draws itself; spelling starts once they are read.
    if (QMSpellCheckEngineImp* engine = QMSpellCheckEngineImp::Instance()) engine->Preload();
    QMetaObject::invokeMethod(this, [this] { StartSpellingOnceRead(); }, Qt::QueuedConnection);
}

void QPChildFrame::StartSpellingOnceRead() {
    const QMSpellCheckEngineImp* engine = QMSpellCheckEngineImp::Instance();
    if (engine && engine->IsPreloading()) {
        QTimer::singleShot(kSpellingReadPollMs, this, [this] { StartSpellingOnceRead(); });
        return;
    }
    StartSpelling();
}

// The text window lets go of the text before the document, and with it
// the text, is destroyed.
QPChildFrame::~QPChildFrame() {
    QObject::disconnect(fSpeechPaneGone);
    fPlayer.reset();
    fSpeechDisplay.reset();
    // The title page edits this window's script: it goes first.
    delete fTitlePage.data();
    fSpellChecker.reset();
    fSpellSession.reset();
    for (QPSPDisplay* display : fPanes->ScriptDisplays()) {
        display->SetScriptKeys(nullptr);
        display->SetSpellCheck(nullptr);
        display->PlugText(nullptr);
    }
    QPSPDocument* document = fDocument;
    fDocument = nullptr;
    document->SetPanes(nullptr);
    document->SetView(nullptr);
    document->OnCloseDocument();
}

std::string QPChildFrame::GetCanonicalPath() const {
    const std::string path = fDocument->GetPathName();
    if (path.empty()) return {};
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? path : canonical.string();
}

void QPChildFrame::UpdateReadOnly() {
    const bool held = fDocument->GetFileAccess() == QMFileAccess::kInUse ||
                      fDocument->GetFileAccess() == QMFileAccess::kReadOnly;
    const bool readOnly = held || fDocument->GetScriptDocument().IsReadOnly();
    fReadOnly = readOnly;
    fDocument->GetScriptDocument().GetText()->SetReadOnly(readOnly);
    for (QPSPDisplay* display : fPanes->ScriptDisplays())
        display->SetCommandFactory(readOnly ? static_cast<QMTextPaneCommandFactory*>(&fReadOnlyPaneCommands)
                                            : &fPaneCommands);
    fPanes->SetReadOnly(readOnly);
}

bool QPChildFrame::OnCommand(int32_t commandID) {
    // The active scene pane (index cards, outline) takes its own commands
    // first: Edit acts on whole scenes there, and Print prints cards.
    if (auto* scenes = dynamic_cast<QPScenePaneView*>(fPanes->ActivePane()); scenes && scenes->DoCommand(commandID))
        return true;
    switch (commandID) {
        case QMCommandIDs::kSave:
            fDocument->SaveDocument();
            UpdateReadOnly();
            return true;
        case QMCommandIDs::kSaveAs:
            fDocument->SaveAsCommand();
            UpdateReadOnly();
            return true;
        case QMCommandIDs::kExport: fDocument->ExportPrompt(); return true;
        case QMCommandIDs::kClose:
            QPCloseDocumentWindow(*this);
            return true;
        case QMCommandIDs::kPrint: Print(); return true;
        case QMCommandIDs::kPrintPreview: ShowPrintPreview(); return true;
        case QMCommandIDs::kRevert:
        case QMCommandIDs::kSaveAsPDF:
        case QMCommandIDs::kRegisterScript: return fDocument->DoDocumentCommand(commandID);
        case QMCommandIDs::kTitlePage: OpenTitlePage(); return true;
        case QMCommandIDs::kScriptCompare:
            QPScriptCompareController(*fDocument, [](std::unique_ptr<QPSPDocument> comparison) {
                if (QPMainFrameInterface* frame = QPMainFrameInterface::Get())
                    frame->GetDocumentWindows().ShowNewScript(std::move(comparison));
            }).Run();
            return true;
        case QMCommandIDs::kHeaderAndFooter:
            if (!fReadOnly) QPHeaderDlg::Open(fDocument->GetScriptDocument(), *this);
            return true;
        case QMCommandIDs::kPageLayout: return QPPageLayoutCommand(fDocument->GetScriptDocument()).Execute();
        default:
            if (OnSpeechCommand(commandID)) return true;
            if (RunScriptDialog(commandID)) return true;
            if (QPSPDisplay* display = ViewCommandPane(commandID); display && display->DoCommand(commandID))
                return true;
            if (fPanes->DoCommand(commandID)) return true;
            // Without the focus in a pane its commands stay with the window.
            if (QPSplitterWnd::IsSplitCommand(commandID)) return true;
            if (OnNoteCommand(commandID)) return true;
            if (ScriptCommands().HandleCommand(commandID)) return true;
            return GetTextWindow().DoCommand(commandID);
    }
}

bool QPChildFrame::OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    if (auto* scenes = dynamic_cast<QPScenePaneView*>(fPanes->ActivePane());
        scenes && scenes->UpdateCommand(commandID, item))
        return true;
    if (commandID == QMCommandIDs::kSave || commandID == QMCommandIDs::kSaveAs || commandID == QMCommandIDs::kExport ||
        commandID == QMCommandIDs::kClose || commandID == QMCommandIDs::kPrint ||
        commandID == QMCommandIDs::kPrintPreview || commandID == QMCommandIDs::kTitlePage ||
        commandID == QMCommandIDs::kScriptCompare) {
        item.Enable(true);
        return true;
    }
    if (commandID == QMCommandIDs::kPageLayout)
        return QPPageLayoutCommand(fDocument->GetScriptDocument()).UpdateCommandUI(item);
    if (UpdateSpeechCommand(commandID, item)) return true;
    if (fDocument->UpdateDocumentCommand(commandID, item)) return true;
    if (QPSPDisplay* display = ViewCommandPane(commandID); display && display->UpdateCommand(commandID, item))
        return true;
    if (fPanes->UpdateCommand(commandID, item)) return true;
    if (QPSPDisplay* display = fPanes->ScriptDisplay(); display && display->UpdateStatusPane(commandID, item))
        return true;
    if (QPSplitterWnd::IsSplitCommand(commandID)) {
        item.Enable(false);
        item.SetCheck(false);
        return true;
    }
    return ScriptCommands().UpdateCommandUI(item) || GetTextWindow().UpdateCommand(commandID, item);
}

// The view commands of a script pane with the focus are its own display-
// mode commands, which keep the view in place; the switch itself goes
// through the pane layout (Configure).
QPSPDisplay* QPChildFrame::ViewCommandPane(int32_t commandID) const {
    if (commandID != QMCommandIDs::kPageView && commandID != QMCommandIDs::kSpeedView &&
        commandID != QMCommandIDs::kNormalView)
        return nullptr;
    auto* pane = dynamic_cast<QPScriptView*>(fPanes->ActivePane());
    return pane && fPanes->Answers() ? &pane->Display() : nullptr;
}

int32_t QPChildFrame::ViewCommandOf(int32_t mode) {
    switch (mode) {
        case 1:
            return QMCommandIDs::kSpeedView;
        case 2:
            return QMCommandIDs::kNormalView;
        default:
            return QMCommandIDs::kPageView;
    }
}

// A new note opens in the note window for its text; Edit shows the note of
// the caret's paragraph, Next and Previous the note they step to; Delete
// takes the note the window shows (its edits kept first), else the
// caret's paragraph's.
bool QPChildFrame::OnNoteCommand(int32_t commandID) {
    QMSPCommandHndlr& commands = ScriptCommands();
    QMScriptNoteWindowFactory* notes = QMScriptNoteWindowFactory::Instance();
    const int32_t shown = notes ? notes->GetOpenNoteID(fDocument->GetScriptDocument()) : -1;
    const bool ours = shown >= 0;
    switch (commandID) {
        case QMCommandIDs::kNewScriptNote:
        case QMCommandIDs::kNewGeneralNote:
            OpenNote(commands.NewScriptNote(commandID == QMCommandIDs::kNewScriptNote));
            return true;
        case QMCommandIDs::kEditScriptNote: OpenNote(commands.NoteAtSelection()); return true;
        case QMCommandIDs::kNextScriptNote:
        case QMCommandIDs::kPreviousScriptNote: {
            // The pane's note finder steps (a beep with nowhere to go); the
            // note it came to opens.
            QPTxWindow& text = GetTextWindow();
            const QMGenericRange<int> before = text.GetSelectionRange();
            text.DoCommand(commandID);
            if (text.GetSelectionRange() != before) OpenNote(commands.NoteAtSelection());
            return true;
        }
        case QMCommandIDs::kDeleteScriptNote: {
            const int32_t id = ours ? shown : commands.NoteAtSelection();
            if (ours) notes->CloseScriptNoteWindow();
            commands.DeleteScriptNote(id);
            return true;
        }
        default: return false;
    }
}

void QPChildFrame::OpenNote(int32_t id) {
    if (id < 0) return;
    QPTxWindow& text = GetTextWindow();
    const QRect caret = text.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint anchor = text.mapToGlobal(caret.topRight());
    if (QMScriptNoteWindowFactory* notes = QMScriptNoteWindowFactory::Instance())
        notes->CreateScriptNoteWindow(fDocument->GetScriptDocument(), id, QMPoint(anchor.x(), anchor.y()));
}

// The script's production and script commands, carried out on the
// document whichever pane shows it.
QMSPCommandHndlr& QPChildFrame::ScriptCommands() { return fDocument->GetScriptDocument(); }

void QPCloseDocumentWindow(QWidget& window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
        frame->close();
    } else {
        window.close();
    }
}

QWidget* QPChildFrame::OpenTitlePage() {
    if (fTitlePage) {
        if (fTitlePage->isMinimized()) fTitlePage->showNormal();
        fTitlePage->mdiArea()->setActiveSubWindow(fTitlePage);
        fTitlePage->widget()->setFocus();
        return fTitlePage->widget();
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area) return nullptr;
    auto* window = new QPTitlePageView(std::make_unique<QPTitlePageDocument>(*fDocument));
    fTitlePage = area->addSubWindow(window);
    fTitlePage->setWindowIcon(QApplication::windowIcon());
    fTitlePage->setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own at the area's top left, as big as a page of the
    // script at a glance, shown normal also over a maximised script window
    // (which stays maximised behind it).
    fTitlePage->setGeometry(QRect(2, 2, 649, 635));
    fTitlePage->installEventFilter(this);
    const bool maximiseOnActivation = !area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    fTitlePage->showNormal();
    area->setActiveSubWindow(fTitlePage);
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !maximiseOnActivation);
    window->GetTextWindow().setFocus();
    return window;
}

// The MDI area gives the front to the next window in its own order when
// the active one closes, which may be another script: once the title page
// has gone, its script comes to the front instead.
bool QPChildFrame::eventFilter(QObject* watched, QEvent* event) {
    // The filter also sees the events a sub-window sends while it is being
    // destroyed, when it is no longer whole: only a Close, which reaches a
    // whole window, may look at it as a sub-window.
    if (event->type() != QEvent::Close) return QWidget::eventFilter(watched, event);
    auto* closing = qobject_cast<QMdiSubWindow*>(watched);
    if (closing && closing == fTitlePage.get() && closing->mdiArea() &&
        closing->mdiArea()->activeSubWindow() == closing) {
        QTimer::singleShot(0, this, [this] {
            auto* own = qobject_cast<QMdiSubWindow*>(parentWidget());
            if (own && own->mdiArea() && own->isVisible()) own->mdiArea()->setActiveSubWindow(own);
        });
    }
    return QWidget::eventFilter(watched, event);
}

void QPChildFrame::Print() {
    QMPrintFactory* factory = QMPrintFactory::Instance();
    if (!factory) return;
    QMScriptPrintMgr printing(factory->CreateDefaultPrintSpec(), &fDocument->GetScriptDocument());
    if (printing.Prepare()) printing.Print();
}

void QPChildFrame::PrintOn(QPrinter& printer) {
    QMPrintFactory* factory = QMPrintFactory::Instance();
    if (!factory) return;
    const QMPrintSpec spec = factory->CreateDefaultPrintSpec();
    auto* choice = dynamic_cast<QPPrinterChoice*>(spec.GetImp());
    if (!choice) return;
    // The preview owns its printer: the job only borrows it.
    choice->SetChosenPrinter(std::shared_ptr<QPrinter>(&printer, [](QPrinter*) {}));
    QMScriptPrintMgr printing(spec, &fDocument->GetScriptDocument());
    printing.SetSkipDialog(QMSkipPrintDialog::kYes);
    printing.Print();
}

int QPChildFrame::FirstVisiblePage() const {
    QPTxWindow& window = GetTextWindow();
    QMTxText* text = window.GetText();
    if (!text) return 1;
    window.BeginDrawing();
    const int32_t offset = text->GetOffsetAtPoint(QMPoint(window.width() / 2, 1));
    return text->GetPageIndexAt(QMTextPosition(offset), QMLayout::kUpdate) + 1;
}

// The preview names the pages in sight by the script's page labels, after
// the title page's pages when they print.
void QPChildFrame::ShowPrintPreview() {
    QMSPDocument& script = fDocument->GetScriptDocument();
    std::shared_ptr<QMMultiPageText> titlePage = script.GetTitlePage();
    const int32_t titlePages =
        QMPrintOptions::Instance().printTitlePage && titlePage ? titlePage->GetPageCount(QMLayout::kUpdate) : 0;
    // The preview is this window's child and goes with it.
    auto label = [this, titlePages](int page) -> std::string {
        if (page < titlePages) return "Title Page";
        QMTxText* text = GetTextWindow().GetText();
        return text ? text->GetPageLabel(page - titlePages) : std::to_string(page + 1);
    };
    QPPreviewView::Open(this, [this](QPrinter& printer) { PrintOn(printer); }, FirstVisiblePage(), label);
}

void QPChildFrame::closeEvent(QCloseEvent* event) {
    if (!QPMayCloseDocument(*fDocument)) {
        event->ignore();
        return;
    }
    event->accept();
    // The title page goes while this window is whole: the area rearranges
    // its windows as one leaves, and must not find this one half destroyed.
    delete fTitlePage.data();
}
