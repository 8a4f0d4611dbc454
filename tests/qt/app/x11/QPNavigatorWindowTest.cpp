// The navigator over the shipped sample script in the started program,
// driven by real mouse clicks and keys (xdotool): Tools > Show Navigator
// opens it; a click on a scene row moves the script's caret there, a header
// click sorts and the sort is kept, headers dragged and widened and a
// column picked in the column chooser are kept, the tables follow typing
// once it pauses; a title typed into the scene properties changes the
// scene as one undo step; a note made from the notes tab is listed and a double click
// on it takes the caret to it; the navigator follows a second script
// window. The Highlight Characters dialog shows a character's speeches in
// its colour. Screenshots: build/screenshots/navigator-*.png.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

#include "MenuWatch.h"

#include "QMColorMenuMgr.h"
#include "QMCommandIDs.h"
#include "QMDisplayMgr.h"
#include "QMNavigatorContext.h"
#include "QMNavigatorWindow.h"
#include "QMPreference.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMSPTextData.h"
#include "QMTestSupport.h"
#include "QMTextDisplay.h"
#include "QPConvert.h"
#include "QPDynamicTable.h"
#include "QPCListCtrl.h"
#include "QPHighlightCharactersDlg.h"
#include "QPNavigatorPanes.h"
#include "QPNavigatorWindow.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kShowNavigator = 33908;
constexpr int32_t kNoteNavigator = 33910;
constexpr int32_t kHighlightCharacters = 34028;

class QPNavigatorWindowTest : public SampleScriptWindowTest {
protected:
    void SetUp() override {
        SampleScriptWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        script = &document->GetScript();
        script->RefreshSceneList();
        ASSERT_GT(script->GetSceneCount(), 3);
    }
    QMTextDisplay& Pane() { return *QMDisplayMgr::Instance()->GetActiveTextDisplay(); }
    int32_t Caret() { return Pane().GetSelectionRange().GetStart(); }
    static QPNavigatorWindow* Navigator() {
        return dynamic_cast<QPNavigatorWindow*>(QMNavigator::Instance().GetNavigatorWindow());
    }
    static QTableView* Table() {
        QPNavigatorWindow* navigator = Navigator();
        return navigator && navigator->GetTable() ? navigator->GetTable()->GetListCtrl() : nullptr;
    }
    // The centre of a cell or of a header section, on the screen.
    static QString At(QWidget& widget, QPoint point) {
        const QPoint global = widget.mapToGlobal(point);
        return QStringLiteral("mousemove --sync %1 %2").arg(global.x()).arg(global.y());
    }
    static QString Middle(QWidget& widget) { return At(widget, widget.rect().center()); }
    // The widget as the X server shows it, which lags behind Qt's own
    // picture of it until the event loop has turned.
    static QImage OnScreen(QWidget& widget) {
        const QPoint at = widget.mapToGlobal(QPoint(0, 0));
        return widget.screen()->grabWindow(0, at.x(), at.y(), widget.width(), widget.height()).toImage();
    }
    // Waits until the screen shows the widget as Qt draws it, so that a
    // screenshot shows what the test just did.
    static void ShowOnScreen(QWidget& widget) {
        WaitFor([&] {
            return OnScreen(widget).convertToFormat(QImage::Format_RGB32) ==
                   widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        }, 5000);
    }
    static std::vector<std::string> Column(QTableView& view, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            texts.push_back(view.model()->index(row, column).data().toString().toStdString());
        return texts;
    }
    static int ColumnOf(QTableView& view, const char* key) {
        for (int c = 0; c < view.model()->columnCount(); ++c)
            if (view.model()->headerData(c, Qt::Horizontal).toString() == key) return c;
        return -1;
    }

    QMScript* script = nullptr;
};

}  // namespace

TEST_F(QPNavigatorWindowTest, TheNavigatorMovesTheCaretEditsTheSceneListsNotesAndFollowsTheWindow) {
    QPNavigatorWindow* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    // Hidden at start-up here (the tests' settings), Tools > Show Navigator
    // shows it on its Scenes tab.
    EXPECT_FALSE(navigator->IsVisible());
    ASSERT_TRUE(program->Frame().DoCommand(kShowNavigator));
    QWidget& palette = *navigator->GetPalette();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    EXPECT_EQ(palette.windowTitle(), "Navigator");
    bool visible = false;
    QMPreference().GetBool("Navigator Visible", visible);
    EXPECT_TRUE(visible);
    QTableView* view = Table();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitFor([&] { return view->model()->rowCount() == script->GetSceneCount(); }));
    const int order = ColumnOf(*view, "Order");
    const int location = ColumnOf(*view, "Location");
    ASSERT_GE(location, 0);
    std::vector<std::string> orders;
    for (int i = 1; i <= script->GetSceneCount(); ++i) orders.push_back(std::to_string(i));
    EXPECT_EQ(Column(*view, order), orders);
    auto* properties = dynamic_cast<QPNavScenePropertiesPane*>(navigator->GetBottomPane());
    ASSERT_NE(properties, nullptr);

    // A click on the third row moves the script's caret to the third
    // scene's heading, and the lower pane shows that scene.
    const QMScene third = script->GetScene(2);
    const QRect cell = view->visualRect(view->model()->index(2, location));
    EXPECT_TRUE(SendWhile(palette, {At(*view->viewport(), cell.center()), QStringLiteral("click 1")}, [&] {
        return Caret() == third.GetHeadingOffset() &&
               properties->Heading().toolTip().toStdString() == third.GetHeadingText();
    }));
    EXPECT_EQ(view->selectionModel()->selectedRows().value(0).row(), 2);
    ShowOnScreen(palette);
    SaveScreenshot("navigator-scenes.png");

    // A title typed into the pane goes into the scene when the field is
    // left; Undo in the script takes it back in one step.
    const std::string before = third.GetTitle();
    EXPECT_TRUE(SendWhile(palette, {Middle(properties->Title()), QStringLiteral("click 1"),
                                    QStringLiteral("key --clearmodifiers ctrl+a"), QStringLiteral("type \"Night Drive\""),
                                    QStringLiteral("key --clearmodifiers Tab")},
                          [&] { return script->GetScene(2).GetTitle() == "Night Drive"; }));
    EXPECT_TRUE(document->IsModified());
    ShowOnScreen(palette);
    SaveScreenshot("navigator-title.png");
    EXPECT_TRUE(SendWhile(window->GetTextWindow(), {QStringLiteral("key --clearmodifiers ctrl+z")}, [&] {
        return script->GetScene(2).GetTitle() == before && properties->Title().text().toStdString() == before;
    }));

    // A click on the Location header sorts by it, and the sort is kept.
    QHeaderView* header = view->horizontalHeader();
    const QPoint middle(header->sectionViewportPosition(location) + header->sectionSize(location) / 2,
                        header->height() / 2);
    EXPECT_TRUE(SendWhile(palette, {At(*header, middle), QStringLiteral("click 1")}, [&] {
        std::string by;
        QMPreference().GetString("SceneDynamic.Sort.by", by);
        return by == "Location";
    }));
    std::vector<std::string> locations = Column(*view, location);
    std::vector<std::string> sorted = locations;
    std::ranges::stable_sort(sorted, [](const std::string& a, const std::string& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(locations, sorted);
    EXPECT_NE(Column(*view, order), orders);

    // Typed into the first scene's location, the table follows once the
    // typing pauses.
    const QMScene first = script->GetScene(0);
    const std::string heading = first.GetHeadingText();
    const int32_t after = first.GetHeadingOffset() + static_cast<int32_t>(heading.find(". ") + 2);
    Pane().SelectRange(QMRangeSpec(after, after), QMRedraw::kYes);
    const auto firstLocation = [&] {
        for (int row = 0; row < view->model()->rowCount(); ++row)
            if (view->model()->index(row, order).data().toString() == "1")
                return view->model()->index(row, location).data().toString().toStdString();
        return std::string();
    };
    EXPECT_TRUE(SendWhile(window->GetTextWindow(), {QStringLiteral("type ZZ")},
                          [&] { return firstLocation().rfind("ZZ", 0) == 0; }))
        << firstLocation();

    // The characters of the fourth scene, speaking ones upright.
    Pane().SelectRange(QMRangeSpec(script->GetScene(3).GetHeadingOffset(), script->GetScene(3).GetHeadingOffset()),
                       QMRedraw::kYes);
    auto* characters = navigator->GetContents()->findChild<QPushButton*>("Characters");
    ASSERT_NE(characters, nullptr);
    EXPECT_TRUE(SendWhile(palette, {Middle(*characters), QStringLiteral("click 1")},
                          [&] { return dynamic_cast<QPNavCastListPane*>(navigator->GetBottomPane()) != nullptr; }));
    auto* cast = dynamic_cast<QPNavCastListPane*>(navigator->GetBottomPane());
    ASSERT_NE(cast, nullptr);
    const QMCastEntryList fourthCast = script->GetScene(3).GetCastList();
    ASSERT_GT(fourthCast.GetCount(), 0);
    ASSERT_TRUE(WaitFor([&] {
        return cast->Cast().count() == fourthCast.GetCount() &&
               cast->findChild<QLabel*>("Heading")->toolTip().toStdString() == script->GetScene(3).GetHeadingText();
    })) << cast->findChild<QLabel*>("Heading")->toolTip().toStdString() << " caret " << Caret() << " scene "
        << script->GetCurrentSceneIndex() << " sel " << QMNavSelectedScenes(*script).size() << " idx " << cast->GetSceneIndex();
    EXPECT_EQ(cast->Cast().item(0)->text().toStdString(), fourthCast.GetEntries().front().name);
    ShowOnScreen(palette);
    SaveScreenshot("navigator-characters.png");

    // The notes tab: "ScriptNote" makes a note at the caret's paragraph
    // (in the fifth scene), listed at once; its name typed into the pane.
    const int32_t fifth = script->GetScene(4).GetHeadingOffset();
    Pane().SelectRange(QMRangeSpec(fifth, fifth), QMRedraw::kYes);
    ASSERT_TRUE(program->Frame().DoCommand(kNoteNavigator));
    auto* notes = dynamic_cast<QPNavScriptNotePane*>(navigator->GetBottomPane());
    ASSERT_NE(notes, nullptr);
    view = Table();
    auto* newNote = navigator->GetContents()->findChild<QPushButton*>("NewScriptNote");
    ASSERT_NE(newNote, nullptr);
    QMScriptNoteMgr& noteMgr = script->GetText().GetTextData().GetScriptNoteMgr();
    // The strip shown with the tab is placed once the palette is drawn.
    ASSERT_TRUE(WaitFor([&] { return newNote->isVisible() && newNote->isEnabled(); }));
    ShowOnScreen(palette);
    EXPECT_TRUE(SendWhile(palette, {Middle(*newNote), QStringLiteral("click 1")},
                          [&] { return noteMgr.GetNoteCount() == 1 && view->model()->rowCount() == 1; }));
    ASSERT_EQ(noteMgr.GetNoteCount(), 1);
    const int32_t id = noteMgr.GetNoteAt(0).GetID();
    ASSERT_TRUE(WaitFor([&] { return notes->Name().isEnabled(); }));
    EXPECT_TRUE(SendWhile(palette, {Middle(notes->Name()), QStringLiteral("click 1"), QStringLiteral("type \"Check the car\""),
                                    QStringLiteral("key --clearmodifiers Tab")},
                          [&] { return noteMgr.FindNote(id)->GetName() == "Check the car"; }));
    ShowOnScreen(palette);
    SaveScreenshot("navigator-notes.png");
    // The caret elsewhere, a double click on the note's row takes it back
    // to the note's paragraph, and the script has the keyboard.
    Pane().SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    const QRect noteRow = view->visualRect(view->model()->index(0, 0));
    EXPECT_TRUE(SendWhile(palette, {At(*view->viewport(), noteRow.center()), QStringLiteral("click --repeat 2 1")},
                          [&] { return Caret() == fifth && window->GetTextWindow().hasFocus(); }))
        << Caret() << " " << fifth;
    // Remove, under the table, takes the note away as one undo step.
    auto* remove = navigator->GetContents()->findChild<QPushButton*>("RemoveNote");
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(SendWhile(palette, {Middle(*remove), QStringLiteral("click 1")},
                          [&] { return noteMgr.GetNoteCount() == 0 && view->model()->rowCount() == 0; }));
    EXPECT_TRUE(SendWhile(window->GetTextWindow(), {QStringLiteral("key --clearmodifiers ctrl+z")},
                          [&] { return noteMgr.GetNoteCount() == 1; }));
    EXPECT_TRUE(WaitFor([&] { return view->model()->rowCount() == 1; }));

    // A second script window: the navigator lists its scenes; back in the
    // first, the first's again.
    ASSERT_TRUE(program->Frame().DoCommand(33909));
    view = Table();
    QPChildFrame* second = program->Frame().GetDocumentWindows().NewScript();
    ASSERT_NE(second, nullptr);
    QMScript& other = second->GetDocument().GetScriptDocument().GetScript();
    other.RefreshSceneList();
    ASSERT_NE(other.GetSceneCount(), script->GetSceneCount());
    EXPECT_TRUE(WaitFor([&] { return Table() && Table()->model()->rowCount() == other.GetSceneCount(); }));
    ShowOnScreen(palette);
    SaveScreenshot("navigator-second-window.png");
    program->Frame().GetMdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    EXPECT_TRUE(WaitFor([&] { return Table() && Table()->model()->rowCount() == script->GetSceneCount(); }));

    // Escape in a field of the lower pane hides the navigator, and the next
    // start remembers it hidden; closed from its caption it is hidden too.
    auto* scenes = dynamic_cast<QPNavScenePropertiesPane*>(navigator->GetBottomPane());
    ASSERT_NE(scenes, nullptr);
    EXPECT_TRUE(SendWhile(palette, {Middle(scenes->Title()), QStringLiteral("click 1"),
                                    QStringLiteral("key --clearmodifiers Escape")},
                          [&] { return !palette.isVisible(); }));
    QMPreference().GetBool("Navigator Visible", visible);
    EXPECT_FALSE(visible);
    ASSERT_TRUE(program->Frame().DoCommand(kShowNavigator));
    EXPECT_TRUE(WaitFor([&] { return palette.isVisible(); }));
    palette.close();
    EXPECT_TRUE(WaitFor([&] { return !palette.isVisible(); }));
    QMPreference().GetBool("Navigator Visible", visible);
    EXPECT_FALSE(visible);
}

// The writer lays out the scene table with the mouse: a header dragged to
// the front and another one widened are kept in the settings, a column
// picked in the column chooser comes in at the right end, and the scene
// tab shows that layout again when it comes back.
TEST_F(QPNavigatorWindowTest, ScenesColumnsDraggedWidenedAndChosenComeBackWithTheTab) {
    QPNavigatorWindow* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    ASSERT_TRUE(program->Frame().DoCommand(kShowNavigator));
    QWidget& palette = *navigator->GetPalette();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    QTableView* view = Table();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitFor([&] { return view->model()->rowCount() == script->GetSceneCount(); }));
    QHeaderView* header = view->horizontalHeader();
    const int location = ColumnOf(*view, "Location");
    const int page = ColumnOf(*view, "Page");
    ASSERT_GE(location, 0);
    ASSERT_GE(page, 0);
    ASSERT_GT(header->visualIndex(location), 0);
    // Positions are kept counted from 1.
    const auto saved = [](const std::string& name) {
        int32_t value = -1;
        QMPreference().GetInt("SceneDynamic." + name, value);
        return value;
    };

    // Location dragged onto the front of the first header.
    const QPoint from(header->sectionViewportPosition(location) + header->sectionSize(location) / 2,
                      header->height() / 2);
    const QPoint front(header->sectionViewportPosition(header->logicalIndex(0)) + 4, header->height() / 2);
    EXPECT_TRUE(SendWhile(palette,
                          {At(*header, from), QStringLiteral("mousedown 1"), At(*header, (from + front) / 2),
                           At(*header, front), QStringLiteral("mouseup 1")},
                          [&] { return header->visualIndex(location) == 0 && saved("Location.position") == 1; }))
        << header->visualIndex(location) << " " << saved("Location.position");

    // Page widened by its right edge.
    const int width = header->sectionSize(page);
    const QPoint edge(header->sectionViewportPosition(page) + width - 1, header->height() / 2);
    EXPECT_TRUE(SendWhile(palette,
                          {At(*header, edge), QStringLiteral("mousedown 1"), At(*header, edge + QPoint(20, 0)),
                           At(*header, edge + QPoint(40, 0)), QStringLiteral("mouseup 1")},
                          [&] {
                              return header->sectionSize(page) > width + 20 &&
                                     saved("Page.width") == header->sectionSize(page);
                          }))
        << width << " " << header->sectionSize(page) << " " << saved("Page.width");
    const int widened = header->sectionSize(page);

    // The column chooser: shown columns are checked, Order cannot go;
    // Length picked comes in at the right end.
    auto* columns = navigator->GetContents()->findChild<QToolButton*>("Columns");
    ASSERT_NE(columns, nullptr);
    MenuWatch chooser([](QMenu& menu) { return MenuWatch::ClickOn(menu, QStringLiteral("Length")); });
    EXPECT_TRUE(SendWhile(palette, {Middle(*columns), QStringLiteral("click 1")},
                          [&] { return chooser.Answered() && ColumnOf(*view, "Length") >= 0; }));
    const auto entry = [&](const char* text) {
        const auto it = std::ranges::find(chooser.entries, QString(text), &MenuEntry::text);
        return it == chooser.entries.end() ? MenuEntry{} : *it;
    };
    EXPECT_TRUE(entry("Location").checked);
    EXPECT_FALSE(entry("Length").checked);
    EXPECT_FALSE(entry("Order").enabled);
    const int length = ColumnOf(*view, "Length");
    ASSERT_GE(length, 0);
    EXPECT_EQ(header->visualIndex(length), header->count() - 1);
    EXPECT_EQ(header->visualIndex(location), 0);
    EXPECT_EQ(saved("Length.position"), header->count());
    ShowOnScreen(palette);
    SaveScreenshot("navigator-columns-laid-out.png");

    // Another tab and back: the scene table comes back as laid out.
    for (const char* tab : {"Characters", "Scenes"}) {
        auto* button = navigator->GetContents()->findChild<QPushButton*>(tab);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(SendWhile(palette, {Middle(*button), QStringLiteral("click 1")},
                              [&] { return navigator->GetCurrentTab() == tab; }));
    }
    view = Table();
    ASSERT_NE(view, nullptr);
    header = view->horizontalHeader();
    ASSERT_TRUE(WaitFor([&] { return view->model()->rowCount() == script->GetSceneCount(); }));
    EXPECT_EQ(view->model()->headerData(header->logicalIndex(0), Qt::Horizontal).toString(), "Location");
    EXPECT_EQ(view->model()->headerData(header->logicalIndex(header->count() - 1), Qt::Horizontal).toString(),
              "Length");
    EXPECT_EQ(header->sectionSize(ColumnOf(*view, "Page")), widened);
    ShowOnScreen(palette);
    SaveScreenshot("navigator-columns-back.png");
}

// Tools > Character Navigator over the fourth scene, by mouse and keys:
// Add opens a new non-speaking character's name for editing, the typed
// name is kept in capitals, an arc beat typed for it is kept when the
// field loses the keyboard, and Remove takes the character away again.
TEST_F(QPNavigatorWindowTest, TheCharactersTabAddsNamesGivesAnArcBeatAndRemovesASilentCharacter) {
    QPNavigatorWindow* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    const int32_t fourth = script->GetScene(3).GetHeadingOffset();
    Pane().SelectRange(QMRangeSpec(fourth, fourth), QMRedraw::kYes);
    ASSERT_TRUE(program->Frame().DoCommand(QMCommandIDs::kCharacterNavigator));
    QWidget& palette = *navigator->GetPalette();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    auto* cast = dynamic_cast<QPNavCastListPane*>(navigator->GetBottomPane());
    ASSERT_NE(cast, nullptr);
    const auto names = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < cast->Cast().count(); ++i) shown.push_back(cast->Cast().item(i)->text().toStdString());
        return shown;
    };
    const auto inScene = [&](const std::string& name) {
        const std::vector<QMCastEntry> entries = script->GetScene(3).GetCastList().GetEntries();
        return std::ranges::find(entries, name, &QMCastEntry::name) != entries.end();
    };
    const int speaking = script->GetScene(3).GetCastList().GetCount();
    ASSERT_TRUE(WaitFor([&] { return cast->Cast().count() == speaking && speaking > 0; }));
    auto* add = cast->findChild<QPushButton*>("Add");
    auto* remove = cast->findChild<QPushButton*>("Remove");
    ASSERT_TRUE(add && remove);
    EXPECT_FALSE(remove->isEnabled()) << "a speaking character cannot be removed";
    ShowOnScreen(palette);

    // Add: the suggested name is open for editing; the writer types another.
    ASSERT_TRUE(SendWhile(palette, {Middle(*add), QStringLiteral("click 1")},
                          [&] {
                              QWidget* editor = QApplication::focusWidget();
                              return cast->Cast().count() == speaking + 1 && qobject_cast<QLineEdit*>(editor) &&
                                     cast->Cast().isAncestorOf(editor);
                          }));
    EXPECT_FALSE(remove->isEnabled()) << "no removing while the name is edited";
    ASSERT_TRUE(SendWhile(palette, {QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 20 cabbie"),
                                    QStringLiteral("key Return")},
                          [&] { return inScene("CABBIE"); }));
    ASSERT_TRUE(WaitFor([&] { return std::ranges::count(names(), std::string("CABBIE")) == 1; }));
    EXPECT_EQ(cast->Cast().currentItem()->text(), QStringLiteral("CABBIE"));
    EXPECT_TRUE(remove->isEnabled());

    // The arc beat, typed and kept when the keyboard leaves the field.
    ASSERT_TRUE(cast->Arc().isEnabled());
    ASSERT_TRUE(SendWhile(palette, {Middle(cast->Arc()), QStringLiteral("click 1"),
                                    QStringLiteral("type --delay 20 Hungry."), QStringLiteral("key Tab")},
                          [&] { return script->GetScene(3).FindArcBeat("CABBIE") == "Hungry."; }));
    EXPECT_EQ(cast->Arc().toPlainText(), QStringLiteral("Hungry."));
    ShowOnScreen(palette);
    SaveScreenshot("navigator-characters-added.png");

    // Remove: the character goes from the scene and from the list.
    const QRect row = cast->Cast().visualItemRect(cast->Cast().findItems("CABBIE", Qt::MatchExactly).front());
    ASSERT_TRUE(SendWhile(palette, {At(*cast->Cast().viewport(), row.center()), QStringLiteral("click 1")},
                          [&] { return remove->isEnabled(); }));
    ASSERT_TRUE(SendWhile(palette, {Middle(*remove), QStringLiteral("click 1")}, [&] { return !inScene("CABBIE"); }));
    EXPECT_TRUE(WaitFor([&] { return cast->Cast().count() == speaking; }));
}

TEST_F(QPNavigatorWindowTest, ACharacterTurnedOnInHighlightCharactersShowsItsSpeechesInItsColour) {
    QWidget& text = window->GetTextWindow();
    const QColor yellow = QPToQColor(QMHighlightColourOf(QMCommandIDs::kHighlightSwatchFirst));
    const auto yellowPixels = [&] {
        const QImage shown = OnScreen(text);
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) count += shown.pixelColor(x, y) == yellow;
        return count;
    };
    ASSERT_TRUE(WaitFor([&] { return text.isVisible(); }));
    EXPECT_EQ(yellowPixels(), 0);

    // Once the dialog shows: a click on ELSA's check box (she speaks first
    // on the first page), then OK.
    DeferredKeys keys([] { return ShownModal<QPHighlightCharactersDlg>() != nullptr; }, [] {
        QPHighlightCharactersDlg* dialog = ShownModal<QPHighlightCharactersDlg>();
        QPCListCtrl& table = dialog->Table();
        int elsa = 0;
        while (elsa < table.GetRowCount() - 1 && table.GetCellText(elsa, "Character") != "ELSA") ++elsa;
        const QRect box = table.visualRect(table.model()->index(elsa, 2));
        const QPoint global = table.viewport()->mapToGlobal(box.center());
        return QStringList{QStringLiteral("mousemove --sync %1 %2").arg(global.x()).arg(global.y()),
                           QStringLiteral("click 1"), QStringLiteral("key --clearmodifiers Return")};
    });
    // A lost key must fail the test, not leave the dialog open for ever.
    QElapsedTimer clock;
    clock.start();
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&clock] {
        QPHighlightCharactersDlg* dialog = ShownModal<QPHighlightCharactersDlg>();
        if (dialog == nullptr || clock.elapsed() < 30000) return;
        ADD_FAILURE() << "the dialog was left open";
        dialog->reject();
    });
    watchdog.start(100);
    ASSERT_TRUE(program->Frame().DoCommand(kHighlightCharacters));
    watchdog.stop();
    EXPECT_TRUE(keys.Started());

    const std::vector<QMCastHighlight>& highlights = document->GetSPText().GetTextData().GetCastHighlights();
    const auto elsa = std::ranges::find(highlights, "ELSA", &QMCastHighlight::name);
    ASSERT_NE(elsa, highlights.end());
    EXPECT_TRUE(elsa->visible);
    EXPECT_EQ(std::ranges::count(highlights, true, &QMCastHighlight::visible), 1);
    EXPECT_TRUE(document->IsModified());
    // Once the closed dialog is gone from the screen, ELSA's speeches show
    // on yellow.
    ShowOnScreen(text);
    EXPECT_GT(yellowPixels(), 200);
    SaveScreenshot("highlight-characters.png");
}

// The program's end releases its navigator window; a program started again
// in the same process (as a test run of several window tests does) makes
// its own and shows it on Tools > Show Navigator.
TEST_F(QPNavigatorWindowTest, AProgramStartedAgainInTheSameProcessShowsANavigatorOfItsOwn) {
    ASSERT_TRUE(program->Frame().DoCommand(kShowNavigator));
    ASSERT_TRUE(WaitFor([&] { return Navigator() && Navigator()->IsVisible(); }));
    window = nullptr;
    document = nullptr;
    script = nullptr;
    program.reset();
    // Nothing of the ended program's navigator is left, shown or hidden.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_NE(widget->windowTitle(), QStringLiteral("Navigator"));
    QMRegistryStore::ResetDefault();
    program = std::make_unique<StartedProgram>();
    EXPECT_TRUE(program->Frame().DoCommand(kShowNavigator));
    QPNavigatorWindow* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    EXPECT_TRUE(WaitFor([&] { return navigator->IsVisible(); }));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(navigator->GetPalette()));
}
