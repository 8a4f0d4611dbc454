// The shell's smaller pieces as the writer meets them in the real program
// on an X server: File > Exit asking the open documents last opened first,
// the context menu of a text window built from the program's menu and
// taking the main window's command route, the title page beside a
// maximised script with the script's spelling words, the page in the
// status bar of a rich text, the header editor's field buttons, the scene
// numbering's element list, the two-button alert, the colours of a script
// window and the factories the start-up binds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QElapsedTimer>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PdfPrintDialogs.h"
#include "QMCommandIDs.h"
#include "QMCommonDialogFactory.h"
#include "QMDialogTypes.h"
#include "QMDocumentNotifications.h"
#include "QMFontStyle.h"
#include "QMHeaderMgr.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMObserver.h"
#include "QMPrintOptions.h"
#include "QMProgressDisplay.h"
#include "QMProximityAPIFactory.h"
#include "QMRTDocument.h"
#include "QMSPCommandHndlr.h"
#include "QMSplitLayout.h"
#include "QMReportFactory.h"
#include "QMScriptNoteWindowFactory.h"
#include "QMSpellCheckDocData.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxTextSpellMgr.h"
#include "QPCommandUIObject.h"
#include "QPFixedFormFrame.h"
#include "QPMainStatusBar.h"
#include "QPHeaderDlg.h"
#include "QPMutuallyExclusiveCheckListBox.h"
#include "QPPrintAdjust.h"
#include "QPPrintCardsDlg.h"
#include "QPScenePaneView.h"
#include "QPScenePane.h"
#include "QPRTDocument.h"
#include "QPRTView.h"
#include "QPReportFactory.h"
#include "QPSceneNumbersDialog.h"
#include "QPScriptNoteWindowFactory.h"
#include "QPStatusBar.h"
#include "QPTextColorManager.h"
#include "QPTitlePageView.h"
#include "QPTwoButtonDialog.h"
#include "QPWindowUtilities.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

std::string TextOf(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// Notes every "Active Document Changed" and who sent it.
class ActiveDocumentWatch : public QMObserver {
public:
    ActiveDocumentWatch() {
        QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kActiveDocumentChanged);
    }
    ~ActiveDocumentWatch() override { QMNotificationCenter::Instance()->RemoveObserver(this, {}); }
    void Notify(const QMNotification& notification) override { senders.push_back(notification.GetSender()); }
    std::vector<const void*> senders;
};

// Watches for the next popup menu: what each entry shows and whether it is
// enabled, then xdotool presses the keys into it.
class ContextMenuWatch {
public:
    explicit ContextMenuWatch(QStringList keys) : fKeys(std::move(keys)) {
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Look(); });
        fTimer.start(30);
    }
    bool Seen() const { return fSeen; }
    // "title" for an enabled entry, "(title)" for a greyed one; the access
    // keys' "&" kept.
    QStringList entries;
    QStringList styleEntries;

private:
    static QString Shown(const QAction* action) {
        return action->isEnabled() ? action->text() : QStringLiteral("(") + action->text() + QStringLiteral(")");
    }
    void Look() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (fSeen || menu == nullptr || !menu->isVisible()) return;
        fSeen = true;
        fTimer.stop();
        for (QAction* action : menu->actions()) {
            entries.push_back(Shown(action));
            if (action->menu() && action->text() == QStringLiteral("&Style"))
                for (QAction* inner : action->menu()->actions()) styleEntries.push_back(Shown(inner));
        }
        SaveScreenshot("text-window-context-menu.png");
        QProcess::startDetached(QStringLiteral("xdotool"),
                                QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + fKeys);
    }
    QStringList fKeys;
    QTimer fTimer;
    bool fSeen = false;
};

class QPShellPiecesTest : public ProgramWithAlertsTest {
protected:
    QMdiSubWindow* FrameOf(QWidget& window) { return qobject_cast<QMdiSubWindow*>(window.parentWidget()); }
    QPRTView* NewRichText() {
        QPRTView* window = Windows().ShowRichText(std::make_unique<QPRTDocument>());
        const bool ready = window && WaitFor([&] {
            return window->GetTextWindow().isVisible() && window->GetTextWindow().hasFocus();
        });
        return ready ? window : nullptr;
    }
    QString StatusPane(int32_t id) {
        auto* status = dynamic_cast<QPStatusBar*>(Frame().GetStatusBar());
        if (!status) return {};
        status->UpdatePanes();
        return status->GetPane(id)->text();
    }
    static void Settle() { WaitFor([] { return false; }, 300); }
    bool CommandEnabled(int32_t command) {
        for (QAction* action : Frame().GetMenuActions())
            if (QPCommandUIObject::CommandIdOf(*action) == command) {
                Frame().UpdateMenu(*qobject_cast<QMenu*>(action->parent()));
                return action->isEnabled();
            }
        ADD_FAILURE() << "no menu item " << command;
        return false;
    }
};

// File > Exit: the open documents are asked in the walk's order (scripts
// last opened first, then text documents), each closing as soon as it is
// answered; the first one the writer keeps open ends the round, and the
// others stay open without being asked.
TEST_F(QPShellPiecesTest, FileExitAsksTheLastOpenedDocumentFirstAndACancelKeepsTheRestOpenUnasked) {
    QPRTView* notes = NewRichText();
    ASSERT_NE(notes, nullptr);
    notes->GetDocument().SetTitle("Notes");
    QPChildFrame* first = NewScriptInFocus();
    ASSERT_NE(first, nullptr);
    QPChildFrame* second = NewScriptInFocus();
    ASSERT_NE(second, nullptr);
    for (QPTxDocument* document : {static_cast<QPTxDocument*>(&notes->GetDocument()),
                                   static_cast<QPTxDocument*>(&first->GetDocument()),
                                   static_cast<QPTxDocument*>(&second->GetDocument())})
        document->SetModified(true);

    std::vector<QMdiSubWindow*> walked;
    QPDocumentWalker walker;
    while (QMdiSubWindow* window = walker.GetNextDocument()) walked.push_back(window);
    EXPECT_EQ(walked, (std::vector<QMdiSubWindow*>{FrameOf(*second), FrameOf(*first), FrameOf(*notes)}));

    alerts->answer = kQMAlertCancel;
    EXPECT_FALSE(Frame().close());
    ASSERT_EQ(alerts->alerts.size(), 1u) << "a Cancel ends the round";
    EXPECT_EQ(alerts->alerts[0], "Save changes to " + second->GetDocument().GetTitle() + "?");
    EXPECT_EQ(Frames(), 3);
    EXPECT_TRUE(Frame().isVisible());

    // No for the newest: it closes at once, and the next is asked; a
    // Cancel there keeps it and the rest.
    struct Answers : AnsweringAlerts {
        std::vector<int> answers;
        int RunAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type,
                     const std::string& a, const std::string& b) override {
            answer = answers.empty() ? kQMAlertCancel : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return AnsweringAlerts::RunAlert(message, detail, buttons, type, a, b);
        }
    } sequence;
    sequence.answers = {kQMAlertNo, kQMAlertCancel};
    QMDialogFactory::SetInstance(&sequence);
    EXPECT_FALSE(Frame().close());
    QMDialogFactory::SetInstance(alerts);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(sequence.alerts.size(), 2u);
    EXPECT_EQ(Frames(), 2) << "the newest script closed when it was answered";
    EXPECT_NE(sequence.alerts[1].find(first->GetDocument().GetTitle()), std::string::npos);
    first->GetDocument().SetModified(false);
    notes->GetDocument().SetModified(false);
}

// A right click in a rich text shows the program's text-window menu (the
// Style sub-menu among it) with each entry as the main window's command
// route gives it: with nothing selected Cut and Copy are greyed, and a
// script's Insert Non-Speaking Character has nothing to do here. A choice
// takes that route: Style > Bold by its access keys makes the selection
// bold, and Edit > Undo takes it back.
TEST_F(QPShellPiecesTest, TheTextWindowsContextMenuIsTheProgramsMenuAndItsChoiceTakesTheMainWindowsRoute) {
    QPRTView* window = NewRichText();
    ASSERT_NE(window, nullptr);
    QPTxWindow& text = window->GetTextWindow();
    ASSERT_TRUE(SendWhile(text, {QStringLiteral("type --delay 20 'Call the scout'")},
                          [&] { return TextOf(*text.GetText()) == "Call the scout"; }));
    // A right click on the letter at the offset (inside a selection, which
    // stays).
    const auto rightClickAt = [&](int32_t offset, const QStringList& keys) {
        ContextMenuWatch watch(keys);
        const QMRect letter =
            text.GetText()->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(offset));
        const QPoint at = text.mapToGlobal(QPoint(letter.x + letter.width / 2, letter.y + letter.height / 2));
        SendWhile(text, {QStringLiteral("mousemove --sync %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 3")},
                  [&] { return watch.Seen() && QApplication::activePopupWidget() == nullptr; });
        return std::make_pair(watch.entries, watch.styleEntries);
    };
    const auto [entries, style] = rightClickAt(2, {QStringLiteral("Escape")});
    ASSERT_GE(entries.size(), 6) << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(entries.mid(0, 6), (QStringList{"(Cu&t)", "(&Copy)", entries[2], "", "(&Insert Non-Speaking Character)",
                                              "&Style"}))
        << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(style.size(), 14);
    EXPECT_TRUE(style.contains(QStringLiteral("&Bold\tCtrl+B")) || style.contains(QStringLiteral("&Bold")))
        << style.join(QLatin1Char('|')).toStdString();

    // "scout" selected, a right click on its "o", then Style > Bold.
    text.GetText()->SetSelection(QMRangeSpec(9, 14), QMRedraw::kYes);
    rightClickAt(11, {QStringLiteral("s"), QStringLiteral("b")});
    ASSERT_TRUE(WaitFor([&] { return text.GetText()->GetCharFormat(QMRangeSpec(9, 14)).GetStyle() & QMFontStyle::kBold; }))
        << "the choice ran";
    EXPECT_EQ(text.GetText()->GetCharFormat(QMRangeSpec(0, 4)).GetStyle() & QMFontStyle::kBold, 0u);
    ASSERT_TRUE(Frame().DoCommand(57643));  // Edit > Undo
    EXPECT_EQ(text.GetText()->GetCharFormat(QMRangeSpec(9, 14)).GetStyle() & QMFontStyle::kBold, 0u);
    window->GetDocument().SetModified(false);
}

// Document > Title Page over a maximised script: the title page opens as a
// window of its own at the top left of the area, 649 by 635, and the script
// stays maximised behind it; turning to it tells the windows that follow
// the active document, once a turn. While it is active its menus offer
// what the title page does (no Save As), and the status bar shows its page.
TEST_F(QPShellPiecesTest, TheTitlePageOpensNormalBesideAMaximisedScriptAndFollowsItsWords) {
    QPChildFrame* script = NewScriptInFocus();
    ASSERT_NE(script, nullptr);
    QMdiSubWindow* scriptFrame = FrameOf(*script);
    ASSERT_TRUE(scriptFrame->isMaximized());
    // Words the writer told the script to accept.
    script->GetSpellSession().IgnoreAll("Zorbulon");

    ActiveDocumentWatch watch;
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kTitlePage));
    QMdiSubWindow* pageFrame = Frame().GetMdiArea()->activeSubWindow();
    ASSERT_NE(pageFrame, nullptr);
    auto* page = dynamic_cast<QPTitlePageView*>(pageFrame->widget());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitFor([&] { return page->GetTextWindow().isVisible(); }));
    EXPECT_FALSE(pageFrame->isMaximized());
    EXPECT_EQ(pageFrame->geometry(), QRect(2, 2, 649, 635));
    EXPECT_TRUE(scriptFrame->isMaximized());
    Settle();
    SaveScreenshot("title-page-beside-maximised-script.png");
    EXPECT_EQ(std::count(watch.senders.begin(), watch.senders.end(), page), 1);

    // Back to the script and to the title page again: one more; the title
    // page activated while it is active already: none.
    Frame().GetMdiArea()->setActiveSubWindow(scriptFrame);
    Frame().GetMdiArea()->setActiveSubWindow(pageFrame);
    Frame().GetMdiArea()->setActiveSubWindow(pageFrame);
    EXPECT_EQ(std::count(watch.senders.begin(), watch.senders.end(), page), 2);

    // Its menus: Save As and Backup greyed, Save offered.
    EXPECT_FALSE(CommandEnabled(QMCommandIDs::kSaveAs));
    EXPECT_FALSE(CommandEnabled(QMCommandIDs::kBackup));
    EXPECT_TRUE(CommandEnabled(QMCommandIDs::kSave));
    // The title page numbers its page in its own way.
    EXPECT_EQ(StatusPane(QMCommandIDs::kCurrentPagePane), QStringLiteral("i of i"));

    // The script's words count on the title page; one ignored there goes
    // into the script's list.
    QPTxWindow& pageText = page->GetTextWindow();
    ASSERT_TRUE(SendWhile(pageText, {QStringLiteral("type --delay 20 'Zorbulon Quillbyx'")},
                          [&] { return TextOf(*pageText.GetText()).find("Quillbyx") != std::string::npos; }));
    QMTxTextSpellMgr session(pageText.GetText(), std::make_shared<QMIgnoreUncapPolicy>());
    const QMSpellingProblem problem = session.FindNextProblem(QMRangeSpec(0, pageText.GetText()->GetTextLength()), 1);
    if (problem.start == problem.end) GTEST_SKIP() << "no spelling dictionary";
    EXPECT_EQ(TextOf(*pageText.GetText()).substr(size_t(problem.start), size_t(problem.end - problem.start)),
              "Quillbyx");
    session.IgnoreAll("Quillbyx");
    const auto& scriptWords = script->GetDocument().GetScriptDocument().GetText()->GetSpellCheckData().GetIgnoredWords();
    EXPECT_TRUE(scriptWords.count("Quillbyx"));
    EXPECT_TRUE(scriptWords.count("Zorbulon"));
    // Closing the maximised script takes the title page beside it along.
    script->GetDocument().SetModified(false);
    QPointer<QObject> pageLeft(pageFrame);
    ASSERT_TRUE(scriptFrame->close());
    ASSERT_TRUE(WaitFor([&] { return pageLeft.isNull() && Frame().GetMdiArea()->subWindowList().isEmpty(); }));
}

// A rich text's page in the status bar: the caret's page of the last.
TEST_F(QPShellPiecesTest, ARichTextShowsTheCaretsPageOfTheLastInTheStatusBar) {
    QPRTView* window = NewRichText();
    ASSERT_NE(window, nullptr);
    QMTxText& text = *window->GetTextWindow().GetText();
    std::string lines;
    for (int i = 0; i < 80; ++i) lines += "A line of the production notes.\r";
    text.InsertTextRaw(lines, QMRangeSpec(0, 0));
    text.SetSelection(QMRangeSpec(0, 0), QMRedraw::kYes);
    ASSERT_TRUE(WaitFor([&] { return text.GetPageCount(QMLayout::kAsIs) >= 2; }));
    const std::string last = std::to_string(text.GetPageCount(QMLayout::kAsIs));
    EXPECT_EQ(StatusPane(QMCommandIDs::kCurrentPagePane).toStdString(), "1 of " + last);
    text.SetSelection(QMRangeSpec(text.GetTextLength(), text.GetTextLength()), QMRedraw::kYes);
    EXPECT_EQ(StatusPane(QMCommandIDs::kCurrentPagePane).toStdString(), last + " of " + last);
    // The script commands have nothing to do here.
    for (const int32_t command : {32773, 32877, 33759}) EXPECT_FALSE(CommandEnabled(command)) << command;
    window->GetDocument().SetModified(false);
}

// The header editor's field buttons hand the keyboard back to the text,
// also after Collated Revisions (an ordinary button) took it: a click on
// Page, and the next key is typed after the field.
TEST_F(QPShellPiecesTest, AFieldButtonOfTheHeaderEditorGivesTheKeyboardBackToTheText) {
    QPChildFrame* script = NewScriptInFocus();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kHeaderAndFooter));
    QPHeaderDlg* editor = QPHeaderDlg::Current();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitFor([&] { return editor->isVisible() && editor->TextWindow(0).hasFocus(); }));
    QMTxText& header = editor->WorkingText(0);
    header.SetSelection(QMRangeSpec(header.GetTextLength(), header.GetTextLength()), QMRedraw::kYes);
    const auto clickOn = [](QWidget& button) {
        const QPoint at = button.mapToGlobal(button.rect().center());
        return QStringList{QStringLiteral("mousemove --sync %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1"),
                           QStringLiteral("sleep 0.3")};
    };
    QPushButton& collated = editor->FieldButton(0, QMHeaderField::kCollatedRevisions);
    QPushButton& pageButton = editor->FieldButton(0, QMHeaderField::kPage);
    ASSERT_TRUE(SendWhile(*editor, clickOn(collated), [&] { return collated.hasFocus(); }));
    const int32_t before = header.GetTextLength();
    QStringList keys = clickOn(pageButton);
    keys << QStringLiteral("type --delay 20 'z'");
    ASSERT_TRUE(SendWhile(*editor, keys, [&] { return TextOf(header).find('z') != std::string::npos; }))
        << TextOf(header);
    EXPECT_TRUE(editor->TextWindow(0).hasFocus());
    EXPECT_GT(header.GetTextLength(), before + 1) << "the field and the letter";
    SaveScreenshot("header-editor-field-buttons.png");
    editor->close();
}

// Production > Scene Numbers: the element to number is a list of check
// boxes of which one is checked, Scene Heading at first; a click on another
// moves the check, a click on the checked one leaves it checked.
TEST_F(QPShellPiecesTest, TheSceneNumbersElementIsAListWithOneCheck) {
    QPChildFrame* script = NewScriptInFocus();
    ASSERT_NE(script, nullptr);
    QStringList checkedSeen;
    std::optional<QMSceneNumbersChoice> choice;
    OnShownModal<QPSceneNumbersDialog> act([&](QPSceneNumbersDialog& dialog) {
        QPMutuallyExclusiveCheckListBox& list = dialog.ElementList();
        const auto checked = [&] { return list.GetCheckedIndex() >= 0 ? list.item(list.GetCheckedIndex())->text() : QString(); };
        checkedSeen << checked();
        const auto clickRow = [&](const QString& name) {
            const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
            if (found.isEmpty()) return;
            // The check box sits at the row's left.
            const QRect row = list.visualItemRect(found[0]);
            const QPoint at = list.viewport()->mapToGlobal(QPoint(row.left() + 10, row.center().y()));
            // No --sync: a second click on the same row would wait for a
            // move that never comes.
            Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1")});
            WaitFor([&] { return false; }, 300);
        };
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->text() == QStringLiteral("&Add numbers")) box->click();  // the list takes clicks
        clickRow(QStringLiteral("Action"));
        checkedSeen << checked();
        clickRow(QStringLiteral("Action"));
        checkedSeen << checked();
        SaveScreenshot("scene-numbers-element-list.png");
        choice = dialog.Choice();
        dialog.reject();
    });
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSceneNumbers));
    ASSERT_TRUE(act.Done());
    EXPECT_EQ(checkedSeen, (QStringList{"Scene Heading", "Action", "Action"}));
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->elementName, "Action");
}

// The alert of two buttons of the caller's texts, as the program shows it:
// the buttons in the bottom right corner in the caller's order, a long
// message shown whole; Return takes the first.
TEST_F(QPShellPiecesTest, TheTwoButtonAlertShowsItsButtonsInOrderAndAllOfALongMessage) {
    std::string message;
    for (int i = 0; i < 6; ++i)
        message += "The header or footer margins are set outside the printable area of the page. ";
    QRect first, second, text;
    QSize size;
    OnShownModal<QPTwoButtonDialog> look([&](QPTwoButtonDialog& dialog) {
        first = dialog.FirstButton()->geometry();
        second = dialog.SecondButton()->geometry();
        text = dialog.findChild<QLabel*>(QStringLiteral("text"))->geometry();
        size = dialog.size();
        dialog.grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/two-button-alert.png"));
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(dialog.winId()),
                 QStringLiteral("key"), QStringLiteral("Return")});
    });
    const int answer = programDialogs->RunAlert(message, {}, kQMAlertButtonsOKCancel, WarningDialogType(), "Fix", "Ignore");
    ASSERT_TRUE(look.Done());
    EXPECT_EQ(answer, kQMAlertOK);
    EXPECT_LT(first.right(), second.left());
    EXPECT_EQ(second.right() + 1, size.width() - 12);
    EXPECT_EQ(second.bottom() + 1, size.height() - 12);
    EXPECT_LE(text.bottom(), first.top());
}

// The colours of a script window: set through its colour manager (as Page
// Layout's Colors do), every pane of the window draws in them at once.
TEST_F(QPShellPiecesTest, AColourSetOnAScriptWindowRedrawsEveryPaneInIt) {
    QPChildFrame* script = NewScriptInFocus();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitHorizontally));
    ASSERT_TRUE(WaitFor([&] { return script->GetPanes().Pane(2) != nullptr && script->GetPanes().Pane(2)->isVisible(); }));
    QMTxText& text = *script->GetDocument().GetScriptDocument().GetText();
    QPTextColorManager* colours = QPTextColorManager::Of(text);
    ASSERT_NE(colours, nullptr);
    const QMColor wheat(0xF5F5, 0xDEDE, 0xB3B3);
    colours->SetBackgroundColour(wheat);
    EXPECT_EQ(colours->GetBackgroundColour(), wheat);
    Settle();
    int panesInWheat = 0;
    for (int index : {0, 2}) {
        QPPaneView* pane = script->GetPanes().Pane(index);
        if (!pane) continue;
        const QImage shown = pane->grab().toImage();
        int wheatPixels = 0;
        for (int y = 0; y < shown.height(); y += 4)
            for (int x = 0; x < shown.width(); x += 4) wheatPixels += shown.pixelColor(x, y) == QColor(0xF5, 0xDE, 0xB3);
        panesInWheat += wheatPixels > 100;
    }
    EXPECT_EQ(panesInWheat, 2);
    SaveScreenshot("script-window-colours.png");
    script->GetDocument().SetModified(false);
}

// The start-up binds the window layer's factories, and the program reaches
// reports, note windows, the user dictionary and the progress bar through
// them.
TEST_F(QPShellPiecesTest, TheStartUpBindsTheRealFactories) {
    EXPECT_NE(dynamic_cast<QPReportFactory*>(QMReportFactory::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<QPScriptNoteWindowFactory*>(QMScriptNoteWindowFactory::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<QMProximityAPIFactoryImp*>(QMProximityAPIFactory::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<QMDialogFactoryProgressDisplays*>(QMProgressDisplayFactory::Instance()), nullptr);
}

// A form in a window of a fixed size: no maximise box, its size its form's.
TEST_F(QPShellPiecesTest, AFixedFormFrameTakesItsFormsSizeAndKeepsIt) {
    auto* form = new QLabel(QStringLiteral("A form of a fixed size"));
    form->setMinimumSize(320, 180);
    auto* frame = new QPFixedFormFrame(form);
    Frame().GetMdiArea()->addSubWindow(frame);
    frame->show();
    ASSERT_TRUE(WaitFor([&] { return frame->isVisible(); }));
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_GE(form->width(), 320);
    const QSize fixed = frame->size();
    frame->resize(fixed * 2);
    EXPECT_EQ(frame->size(), fixed);
    frame->close();
}

// File > Print of index cards on index card paper: Printing Adjustments,
// reached from the Print Cards dialog's own button, moves every card down
// the paper by what the writer typed there (half an inch), and the
// dialog keeps it for the next print.
TEST_F(QPShellPiecesTest, PrintingAdjustmentsFromThePrintCardsDialogMoveThePrintedCards) {
    TempDir folder;
    const auto script = folder.Path() / "sample.qmx";
    std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", script);
    QPChildFrame* window = Windows().Open(script.string());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kCardsWithSummaries));
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<QPScenePaneView*>(window->GetPanes().ActivePane()) != nullptr; }));

    QMCommonDialogFactory* programCommon = QMCommonDialogFactory::Instance();
    // The first word's top on the first page of the printed file, in points.
    const auto printed = [&](const std::string& name, const QStringList& cardKeys, const QStringList& adjustKeys) {
        const auto pdf = folder.Path() / name;
        PdfDialogs pdfDialogs(pdf.string());
        QMCommonDialogFactory::SetInstance(&pdfDialogs);
        DeferredKeys cards([] { return ShownModal<QPPrintCardsDlg>() != nullptr; }, cardKeys);
        OnShownModal<QPPrintAdjust> shown([](QPPrintAdjust& dialog) {
            dialog.grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/printing-adjustments.png"));
        });
        DeferredKeys adjust([&] { return shown.Done(); }, adjustKeys);
        // Back in Print Cards with index card paper chosen: print.
        DeferredKeys confirm(
            [&] {
                QPPrintCardsDlg* dialog = ShownModal<QPPrintCardsDlg>();
                return cards.Finished() && (adjustKeys.isEmpty() || adjust.Finished()) && dialog &&
                       dialog->Choices().GetLayout() == int(QMCardLayout::kIndexCardPaper);
            },
            {QStringLiteral("sleep 0.3"), QStringLiteral("key Return")});
        QTimer watchdog;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&watchdog, &QTimer::timeout, [&clock] {
            if (clock.elapsed() < 30000) return;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog was left open: " << modal->windowTitle().toStdString();
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            }
        });
        watchdog.start(100);
        EXPECT_TRUE(Frame().DoCommand(57607));  // File > Print
        watchdog.stop();
        QMCommonDialogFactory::SetInstance(programCommon);
        QProcess boxes;
        boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                  QStringLiteral("-l"), QStringLiteral("1"),
                                                  QString::fromStdString(pdf.string()), QStringLiteral("-")});
        if (!boxes.waitForFinished(20000)) return -1.0;
        const QRegularExpressionMatch word =
            QRegularExpression(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\""))
                .match(QString::fromUtf8(boxes.readAllStandardOutput()));
        return word.hasMatch() ? word.captured(1).toDouble() : -1.0;
    };
    const double plain = printed("Plain.pdf", {QStringLiteral("key alt+i")}, {});
    ASSERT_GT(plain, 0) << "the cards printed";
    const double adjusted = printed(
        "Adjusted.pdf", {QStringLiteral("key alt+i"), QStringLiteral("sleep 0.3"), QStringLiteral("key alt+j")},
        {QStringLiteral("key alt+v ctrl+a"), QStringLiteral("type --delay 30 '0.5'"), QStringLiteral("key Return")});
    EXPECT_NEAR(adjusted - plain, 36.0, 1.0) << plain << " " << adjusted;
    // Kept for the next print.
    const double again = printed("Again.pdf", {QStringLiteral("key alt+i")}, {});
    EXPECT_NEAR(again, adjusted, 0.5);
    window->GetDocument().SetModified(false);
}

// Notes every progress bar the main window's status bar shows: its text
// when it appears and each value it then takes (the print runs on the
// main thread, so the bar is followed through its own events and signals).
class StatusBarProgressWatch : public QObject {
public:
    StatusBarProgressWatch() { qApp->installEventFilter(this); }
    ~StatusBarProgressWatch() override { qApp->removeEventFilter(this); }
    QStringList texts;
    std::vector<int> values;
    int maximum = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* bar = qobject_cast<QProgressBar*>(watched);
        QStatusBar* status = QPMainStatusBar();
        if (!bar || !status || !status->isAncestorOf(bar)) return false;
        if (!fFollowed.contains(bar)) {
            fFollowed << bar;
            connect(bar, &QProgressBar::valueChanged, this, [this, bar](int value) {
                if (texts.isEmpty() || texts.back() != bar->format()) texts << bar->format();
                maximum = bar->maximum();
                values.push_back(value);
            });
        }
        return false;
    }

private:
    QList<QObject*> fFollowed;
};

// File > Print of the sample: while the pages print, the status bar holds
// a bar titled with the job that fills page by page; it is gone when the
// print is done.
TEST_F(QPShellPiecesTest, PrintingShowsItsProgressInTheStatusBar) {
    TempDir folder;
    const auto script = folder.Path() / "sample.qmx";
    std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", script);
    QPChildFrame* window = Windows().Open(script.string());
    ASSERT_NE(window, nullptr);
    const bool assistant = QMPrintOptions::GetRunFormatAssistant();
    QMPrintOptions::SetRunFormatAssistant(false);
    QMCommonDialogFactory* programCommon = QMCommonDialogFactory::Instance();
    PdfDialogs pdfDialogs((folder.Path() / "Sample.pdf").string());
    QMCommonDialogFactory::SetInstance(&pdfDialogs);
    // The program's own dialog factory gives the progress its display.
    QMDialogFactory::SetInstance(programDialogs);
    StatusBarProgressWatch watch;
    const bool printed = Frame().DoCommand(57607);
    QMDialogFactory::SetInstance(alerts);
    QMCommonDialogFactory::SetInstance(programCommon);
    QMPrintOptions::SetRunFormatAssistant(assistant);
    ASSERT_TRUE(printed);
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "Sample.pdf"));
    ASSERT_FALSE(watch.texts.isEmpty()) << "no progress bar was drawn";
    EXPECT_TRUE(watch.texts.back().startsWith(QStringLiteral("Printing")) && watch.texts.back().contains(QStringLiteral("sample")))
        << "[" << watch.texts.join(QLatin1Char('|')).toStdString() << "]";
    EXPECT_GE(watch.maximum, 2);
    // It fills as the pages print, and is emptied as it goes.
    ASSERT_FALSE(watch.values.empty());
    EXPECT_EQ(*std::max_element(watch.values.begin(), watch.values.end()), watch.maximum);
    EXPECT_EQ(watch.values.back(), 0);
    for (QProgressBar* bar : QPMainStatusBar()->findChildren<QProgressBar*>())
        EXPECT_FALSE(bar->isVisible()) << bar->objectName().toStdString() << " " << bar->text().toStdString() << " "
                                       << watch.texts.join('|').toStdString();
}

}  // namespace
