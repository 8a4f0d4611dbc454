// What hears the panes of a script window in the started program, driven
// by real clicks and keys (xdotool): a click into another pane, or Alt+F6,
// makes it the active pane ("Pane Activated", "Pane Deactivated", "Active
// Panel Changed"), and the spelling window stops on index cards and starts
// again from where the writer clicked into the script; the find window's
// buttons follow the pane; a double click on a card shows its scene in the
// window's other panel; the navigator takes the active cards to a scene,
// and its scene list and scene properties follow the cards selected and
// then the script's caret;
// closing a window tells what kept its panes and its script that they go.
// Screenshots: build/screenshots/pane-notifications-*.png.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <filesystem>
#include <functional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "QMAlert.h"
#include "QMCommandIDs.h"
#include "QMDisplayMgr.h"
#include "QMNavigatorWindow.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMObserver.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMSpellCheckEngineImp.h"
#include "QMSplitLayout.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QPDynamicTable.h"
#include "QPFindGotoDialog.h"
#include "QPNavigatorPanes.h"
#include "QPNavigatorWindow.h"
#include "QPScenePaneView.h"
#include "QPScenePane.h"
#include "QPSpellCheckerDialog.h"
#include "QPViewFactory.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
using namespace QMCommandIDs;

constexpr int32_t kShowNavigator = 33908;

// The pane notifications the program posts, in order, with their senders.
class PaneNotices : public QMObserver {
public:
    PaneNotices() {
        for (std::string_view name :
             {QMNotificationNames::kPaneActivated, QMNotificationNames::kPaneDeactivated,
              QMNotificationNames::kActivePanelChanged, QMNotificationNames::kTextPaneDestroyed,
              QMNotificationNames::kScriptDestroyed, QMNotificationNames::kSceneDoubleClick,
              QMNotificationNames::kSelectedSceneChanged})
            QMNotificationCenter::Instance()->AddObserver(this, std::string(name));
    }
    ~PaneNotices() override {
        if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, "");
    }
    void Notify(const QMNotification& notification) override {
        heard.emplace_back(notification.GetName(), notification.GetSender());
    }
    bool Heard(std::string_view name, const void* sender) const {
        for (const auto& [n, s] : heard)
            if (n == name && s == sender) return true;
        return false;
    }
    std::vector<std::pair<std::string, const void*>> heard;
};

QString MoveTo(const QPoint& p) { return QStringLiteral("mousemove --sync %1 %2").arg(p.x()).arg(p.y()); }

class QPPaneNotificationsWindowTest : public ProgramWithAlertsTest {
protected:
    void TearDown() override {
        if (gHaveServer) Xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl"), QStringLiteral("shift"), QStringLiteral("alt")});
        ProgramWithAlertsTest::TearDown();
    }
    // A private copy of the fixture beside its index cards: the script in
    // panel 1, the cards in panel 2 and active.
    // With `navigator` the navigator is shown first.
    QPChildFrame* OpenWithCards(const std::filesystem::path& source, bool navigator = false) {
        const auto path = folder.Path() / source.filename();
        std::filesystem::copy_file(source, path);
        QPChildFrame* opened = Windows().Open(path.string());
        if (!opened) return nullptr;
        if (navigator) {
            // The navigator palette is made by the program's own dialogs.
            GiveBackDialogs();
            EXPECT_TRUE(Frame().DoCommand(kShowNavigator));
            EXPECT_TRUE(WaitFor([&] { return Navigator() && Navigator()->IsVisible(); }));
        }
        EXPECT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitVertically));
        EXPECT_TRUE(Frame().DoCommand(QMCommandIDs::kCardsWithSummaries));
        QMScript& script = opened->GetDocument().GetScriptDocument().GetScript();
        EXPECT_TRUE(WaitFor([&] {
            QPScenePane* cards = Cards(*opened);
            return cards && cards->isVisible() && cards->width() > 200 && cards->hasFocus() &&
                   cards->Pane().ItemCount() == script.GetSceneCount() && cards->Pane().ItemCount() >= 1;
        }));
        return opened;
    }
    static QPNavigatorWindow* Navigator() {
        return dynamic_cast<QPNavigatorWindow*>(QMNavigator::Instance().GetNavigatorWindow());
    }
    static QPScenePane* Cards(QPChildFrame& window) {
        auto* pane = dynamic_cast<QPScenePaneView*>(window.GetPanes().Pane(2));
        return pane ? &pane->Scenes() : nullptr;
    }
    static QPSPDisplay& ScriptPane(QPChildFrame& window) {
        return dynamic_cast<QPScriptView&>(*window.GetPanes().Pane(1)).Display();
    }
    // The middle of a card on the screen.
    static QPoint CardPoint(QPScenePane& cards, int32_t item) {
        const QMRect rect = cards.Pane().GetItem(item).GetBodyRect();
        const QPoint local(rect.x + rect.width / 2, rect.y + rect.height / 2 - cards.verticalScrollBar()->value());
        return cards.viewport()->mapToGlobal(local);
    }
    // The character at the offset in the script pane, on the screen.
    static QPoint CharPoint(QPChildFrame& window, int32_t at) {
        QPSPDisplay& display = ScriptPane(window);
        display.BeginDrawing();
        QMTxText& text = *window.GetDocument().GetScriptDocument().GetText();
        const QMRect rect = text.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
        return display.mapToGlobal(QPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    }
    static QPoint Middle(QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); }
    void Send(QWidget& target, const QStringList& runs, const std::function<bool()>& done,
              const std::source_location where = std::source_location::current()) {
        ASSERT_TRUE(SendWhile(target, runs, done))
            << "line " << where.line() << ": " << runs.join(QLatin1Char(' ')).toStdString();
    }
    static std::string Chars(QMTxText& text) {
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    static std::string Selected(QMTxText& text) {
        return text.GetText(QMRangeSpec(text.GetSelectionRange()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    static const void* SenderOf(QPPaneView* pane) { return pane ? pane->DisplayPane().AsSender() : nullptr; }

    TempDir folder;
};

}  // namespace

// The spelling window works on the active pane: it stops when the writer
// clicks a card and starts again from where the writer clicks into the
// script; the find window's buttons follow the active pane the same way,
// also on Alt+F6.
TEST_F(QPPaneNotificationsWindowTest, TheSpellingAndFindWindowsFollowThePaneTheWriterClicksInto) {
    QPChildFrame* window = OpenWithCards(Fixture("xml/spelling-walk.qmx"));
    ASSERT_NE(window, nullptr);
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    ASSERT_TRUE(engine && engine->IsSpellingLoaded()) << "the en_US Hunspell dictionary is needed";
    QPSplitterWnd& panes = window->GetPanes();
    QPScenePane& cards = *Cards(*window);
    QPSPDisplay& script = ScriptPane(*window);
    QMTxText& tx = *window->GetDocument().GetScriptDocument().GetText();
    PaneNotices notices;

    // A click into the script makes it the active pane.
    Send(Frame(), {MoveTo(CharPoint(*window, 0)), QStringLiteral("click 1")},
         [&] { return panes.ActivePaneIndex() == 1 && script.hasFocus(); });
    EXPECT_TRUE(notices.Heard(QMNotificationNames::kPaneDeactivated, SenderOf(panes.Pane(2))));
    EXPECT_TRUE(notices.Heard(QMNotificationNames::kPaneActivated, SenderOf(panes.Pane(1))));
    EXPECT_TRUE(notices.Heard(QMNotificationNames::kActivePanelChanged, static_cast<QMSplitView&>(panes).AsSender()));
    EXPECT_EQ(QMDisplayMgr::Instance()->GetActivePane(), &panes.Pane(1)->DisplayPane());

    // Tools > Spelling from the start: the first misspelling.
    tx.SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    QPSpellCheckerDialog* dialog = nullptr;
    Send(Frame(), {QStringLiteral("key --clearmodifiers ctrl+d")}, [&] {
        dialog = Frame().GetSpellingWindow();
        return dialog && dialog->isVisible() && Selected(tx) == "frige";
    });
    QPSpellCheckPage& page = dialog->GetCheckPage();
    EXPECT_EQ(page.fWord->text().toStdString(), "frige");
    EXPECT_TRUE(page.fIgnore->isEnabled());

    // A click on a card: the cards are no text, the spelling window stops.
    notices.heard.clear();
    const bool stopped = SendWhile(Frame(), {MoveTo(CardPoint(cards, 0)), QStringLiteral("click 1")},
                                   [&] { return panes.ActivePaneIndex() == 2 && !page.fIgnore->isEnabled(); });
    SaveScreenshot("pane-notifications-spelling-on-cards.png");
    ASSERT_TRUE(stopped) << "active pane " << panes.ActivePaneIndex() << ", Ignore "
                         << page.fIgnore->isEnabled() << ", word " << page.fWord->text().toStdString();
    EXPECT_TRUE(notices.Heard(QMNotificationNames::kPaneActivated, SenderOf(panes.Pane(2))));
    EXPECT_TRUE(page.fWord->text().isEmpty());
    EXPECT_FALSE(page.fStart->isEnabled());

    // A click into the script's second speech, then Start: the check
    // starts there, at its "teh".
    const int32_t who = static_cast<int32_t>(Chars(tx).find("Who"));
    const bool again = SendWhile(Frame(), {MoveTo(CharPoint(*window, who + 1)), QStringLiteral("click 1")},
                                 [&] { return panes.ActivePaneIndex() == 1 && page.fStart->isEnabled(); });
    SaveScreenshot("pane-notifications-spelling-clicked-back.png");
    ASSERT_TRUE(again) << "active pane " << panes.ActivePaneIndex() << ", Start " << page.fStart->isEnabled()
                       << ", heard " << notices.heard.size();
    const bool started = SendWhile(*dialog, {MoveTo(Middle(*page.fStart)), QStringLiteral("click 1")},
                                   [&] { return Selected(tx) == "teh" && page.fWord->text() == QStringLiteral("teh"); });
    ASSERT_TRUE(started) << "selected '" << Selected(tx) << "', word '" << page.fWord->text().toStdString() << "', start at "
                         << tx.GetSelectionRange().GetStart() << ", who at " << who;
    EXPECT_GT(tx.GetSelectionRange().GetStart(), who);
    SaveScreenshot("pane-notifications-spelling-again.png");
    dialog->close();

    // Edit > Find from the script pane (its command factory opens the find
    // window): its buttons are on. Alt+F6 to the cards turns them off and
    // clears what the status said; back to the script they are on again.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kFind));
    QPFindGotoDialog* find = Frame().GetFindWindow();
    ASSERT_TRUE(find && WaitFor([&] { return find->isVisible(); }));
    QPFindReplacePage& findPage = find->GetFindPage();
    EXPECT_TRUE(findPage.fFindNext->isEnabled());
    findPage.SetStatusText("Not found");
    notices.heard.clear();
    Send(Frame(), {QStringLiteral("key --clearmodifiers alt+F6")},
         [&] { return panes.ActivePaneIndex() == 2 && !findPage.fFindNext->isEnabled(); });
    EXPECT_TRUE(findPage.GetStatusText().empty());
    EXPECT_TRUE(notices.Heard(QMNotificationNames::kActivePanelChanged, static_cast<QMSplitView&>(panes).AsSender()));
    EXPECT_TRUE(notices.Heard(QMNotificationNames::kPaneActivated, SenderOf(panes.Pane(2))));
    Send(Frame(), {QStringLiteral("key --clearmodifiers alt+F6")},
         [&] { return panes.ActivePaneIndex() == 1 && findPage.fFindNext->isEnabled(); });
}

// A double click on a card, while the navigator is shown, shows its scene
// in the window's other panel, which becomes the active one.
TEST_F(QPPaneNotificationsWindowTest, ADoubleClickedCardShowsItsSceneInTheOtherPanel) {
    QPChildFrame* window = OpenWithCards(QM_SOURCE_DATA_DIR "/sample.qmx", true);
    ASSERT_NE(window, nullptr);
    QPNavigatorWindow* navigator = Navigator();
    ASSERT_TRUE(navigator && navigator->IsVisible());
    // The palette out of the cards' way, over the script's lower left.
    QWidget& palette = *navigator->GetPalette();
    palette.move(0, Frame().geometry().bottom() - palette.frameGeometry().height());
    QPSplitterWnd& panes = window->GetPanes();
    QPScenePane& cards = *Cards(*window);
    QMScript& script = window->GetDocument().GetScriptDocument().GetScript();
    QMTxText& tx = *window->GetDocument().GetScriptDocument().GetText();
    script.RebuildSceneListIfStale();
    ASSERT_GE(script.GetSceneCount(), 4);
    tx.SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    PaneNotices notices;

    const int32_t fourth = script.GetScene(3).GetRange().GetStart();
    ASSERT_GT(fourth, 0);
    const QPoint card = CardPoint(cards, 3);
    Send(Frame(),
         {MoveTo(card), QStringLiteral("click --repeat 2 --delay 80 1")},
         [&] { return panes.ActivePaneIndex() == 1 && ScriptPane(*window).hasFocus() && tx.GetSelectionRange().GetStart() == fourth; });
    EXPECT_TRUE(notices.Heard(QMNotificationNames::kSceneDoubleClick, SenderOf(panes.Pane(2))));
    EXPECT_EQ(cards.Pane().GetCurrentItem(), 3);
    EXPECT_FALSE(cards.IsEditing()) << "the double click opens no field";
    // The scene's heading is in view in the script pane.
    const QMRect heading = tx.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(fourth));
    EXPECT_GE(heading.Top(), 0);
    EXPECT_LE(heading.Bottom(), ScriptPane(*window).height());
    EXPECT_FALSE(window->GetDocument().IsModified()) << "the writer only looked";
    SaveScreenshot("pane-notifications-double-click.png");
}

// The navigator's scene list takes the active pane to the scene whatever
// it shows: on index cards, the scene's card is selected and brought to
// the top.
TEST_F(QPPaneNotificationsWindowTest, TheNavigatorTakesTheActiveCardsToTheClickedScene) {
    QPChildFrame* window = OpenWithCards(QM_SOURCE_DATA_DIR "/sample.qmx", true);
    ASSERT_NE(window, nullptr);
    QPNavigatorWindow* navigator = Navigator();
    ASSERT_TRUE(navigator && navigator->IsVisible());
    QTableView* view = navigator->GetTable()->GetListCtrl();
    QMScript& script = window->GetDocument().GetScriptDocument().GetScript();
    ASSERT_TRUE(WaitFor([&] { return view->model()->rowCount() == script.GetSceneCount(); }));
    QPScenePane& cards = *Cards(*window);
    ASSERT_EQ(window->GetPanes().ActivePaneIndex(), 2);
    const int32_t last = script.GetSceneCount() - 1;
    const QRect cell = view->visualRect(view->model()->index(last, 1));
    Send(*navigator->GetPalette(),
         {MoveTo(view->viewport()->mapToGlobal(cell.center())), QStringLiteral("click 1")},
         [&] { return cards.Pane().GetCurrentItem() == last; });
    EXPECT_EQ(window->GetPanes().ActivePaneIndex(), 2) << "the cards stay the active pane";
    SaveScreenshot("pane-notifications-navigator-cards.png");
}

// The navigator follows the active pane's selected scenes: a card clicked,
// the selection extended with Shift and trimmed with Control, a caret key
// on the cards; back in the script it follows the caret again. Each pane
// says "selected scene changed" as its own sender.
TEST_F(QPPaneNotificationsWindowTest, TheNavigatorFollowsTheCardsSelectedAndThenTheCaret) {
    QPChildFrame* window = OpenWithCards(QM_SOURCE_DATA_DIR "/sample.qmx", true);
    ASSERT_NE(window, nullptr);
    QPNavigatorWindow* navigator = Navigator();
    ASSERT_TRUE(navigator && navigator->IsVisible());
    // The table and the lower pane as the navigator has them now.
    const auto view = [&] { return navigator->GetTable()->GetListCtrl(); };
    const auto properties = [&] { return dynamic_cast<QPNavScenePropertiesPane*>(navigator->GetBottomPane()); };
    ASSERT_NE(properties(), nullptr);
    QMScript& script = window->GetDocument().GetScriptDocument().GetScript();
    ASSERT_TRUE(WaitFor([&] { return view()->model()->rowCount() == script.GetSceneCount(); }));
    ASSERT_GE(script.GetSceneCount(), 5);
    QPSplitterWnd& panes = window->GetPanes();
    ASSERT_EQ(panes.ActivePaneIndex(), 2);
    QPScenePane& cards = *Cards(*window);
    QWidget& palette = *navigator->GetPalette();
    PaneNotices notices;
    // The table's one selected row (unsorted: row i is scene i), -1 else.
    const auto selectedRow = [&] {
        const QModelIndexList rows = view()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    };
    const auto heading = [&] { return properties() ? properties()->Heading().toolTip().toStdString() : std::string(); };
    const auto shows = [&](int32_t scene) {
        return selectedRow() == scene && heading() == script.GetScene(scene).GetHeadingText() &&
               properties()->Title().isEnabled();
    };
    const auto shot = [&](const char* name) {
        WaitFor([] { return false; }, 300);  // the palette drawn on the screen
        palette.grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/pane-notifications-%1-navigator.png")
                                .arg(QLatin1String(name)));
        SaveScreenshot(("pane-notifications-" + std::string(name) + ".png").c_str());
    };

    // The palette over the lower part of the script pane, clear of the
    // cards.
    palette.move(0, 380);
    ASSERT_TRUE(WaitFor([&] { return palette.frameGeometry().topLeft() == QPoint(0, 380); }));
    // A click on the second card: the navigator selects its scene.
    Send(cards, {MoveTo(CardPoint(cards, 1)), QStringLiteral("click 1")}, [&] { return shows(1); });
    EXPECT_TRUE(notices.Heard(QMNotificationNames::kSelectedSceneChanged, SenderOf(panes.Pane(2))));
    shot("card-selected");

    // Shift+click on the fourth: three scenes selected, which the lower
    // pane says; the list marks the current card's scene.
    Send(cards, {MoveTo(CardPoint(cards, 3)), QStringLiteral("keydown shift click 1 keyup shift")}, [&] {
        return cards.Pane().GetSelectedItems().size() == 3 && selectedRow() == 3 &&
               heading() == QMNavScenePropertiesController::kMultipleScenes;
    });
    EXPECT_FALSE(properties()->Title().isEnabled());
    shot("cards-extended");

    // Control+click on the second and third cards leaves the fourth alone
    // selected (the script's caret stays where it was): the navigator
    // shows that one scene again.
    Send(cards, {MoveTo(CardPoint(cards, 1)), QStringLiteral("keydown ctrl click 1"), MoveTo(CardPoint(cards, 2)),
                 QStringLiteral("click 1 keyup ctrl")},
         [&] { return cards.Pane().GetSelectedItems() == std::vector<int32_t>{3} && shows(3); });
    shot("cards-trimmed");

    // The caret keys on the cards: Left goes to the third card.
    Send(cards, {QStringLiteral("key --clearmodifiers Left")}, [&] { return shows(2); });

    // Into the script: the navigator follows the scene of the caret, also
    // when a key moves it into another scene.
    const int32_t first = script.GetScene(0).GetHeadingOffset();
    Send(Frame(), {MoveTo(CharPoint(*window, first + 2)), QStringLiteral("click 1")},
         [&] { return panes.ActivePaneIndex() == 1 && shows(0); });
    const int32_t last = script.GetSceneCount() - 1;
    Send(Frame(), {QStringLiteral("key --clearmodifiers ctrl+End")}, [&] { return shows(last); });
    EXPECT_TRUE(notices.Heard(QMNotificationNames::kSelectedSceneChanged, SenderOf(panes.Pane(1))));
    shot("caret-moved");
}

// Closing a script window: its text panes tell what keeps them that they
// go, and the script tells what keeps it; nothing reaches either after.
TEST_F(QPPaneNotificationsWindowTest, ClosingAWindowTellsThatItsTextPanesAndItsScriptGo) {
    QPChildFrame* window = OpenWithCards(QM_SOURCE_DATA_DIR "/sample.qmx");
    ASSERT_NE(window, nullptr);
    QPSplitterWnd& panes = window->GetPanes();
    const void* text = SenderOf(panes.Pane(1));
    const void* script = &window->GetDocument().GetScriptDocument().GetScript();
    // A summary being typed on a card when the window closes.
    QPScenePane& cards = *Cards(*window);
    Send(Frame(), {MoveTo(CardPoint(cards, 0)), QStringLiteral("click 1"), QStringLiteral("sleep 0.5"),
                   QStringLiteral("click 1"), QStringLiteral("type --delay 20 Draft")},
         [&] { return cards.IsEditing(); });
    PaneNotices notices;
    alerts->answer = kQMAlertNo;  // not saved
    window->parentWidget()->close();
    ASSERT_TRUE(WaitFor([&] { return Windows().Windows().empty(); }));
    EXPECT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return notices.Heard(QMNotificationNames::kTextPaneDestroyed, text) &&
               notices.Heard(QMNotificationNames::kScriptDestroyed, script);
    })) << notices.heard.size() << " heard";
}
