// The scene, character and script note tables and the Highlight Characters
// dialog over the shipped sample script in the started program, driven by
// real mouse clicks and keys (xdotool): a click on a scene row selects the
// scene in the script, a header click sorts and the sort is kept, the
// tables follow typing once it pauses, and a character chosen in the
// dialog shows its speeches in its colour.

#include <QCheckBox>
#include <QScreen>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include "QMColorMenuMgr.h"
#include "QMDisplayMgr.h"
#include "QMPreference.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTextDisplay.h"
#include "QPConvert.h"
#include "QPDynamicTablesWindow.h"
#include "QPHighlightCharactersDlg.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kShowNavigator = 33908;
constexpr int32_t kHighlightCharacters = 34028;

class QPDynamicTablesWindowTest : public testing::Test {
protected:
    void SetUp() override {
        QM_NEEDS_X_SERVER();
        QMRegistryStore::ResetDefault();
        program = std::make_unique<StartedProgram>();
        const auto copy = folder.Path() / "sample.qmx";
        std::filesystem::copy_file(std::filesystem::path(QM_SOURCE_DATA_DIR) / "sample.qmx", copy);
        ASSERT_NE(program->Frame().GetDocumentWindows().OpenFile(copy.string()), nullptr);
        window = program->Frame().GetDocumentWindows().Active();
        ASSERT_NE(window, nullptr);
        document = &window->GetDocument().GetScriptDocument();
        script = &document->GetScript();
        script->RefreshSceneList();
        ASSERT_GT(script->GetSceneCount(), 3);
    }
    void TearDown() override {
        program.reset();
        QMRegistryStore::ResetDefault();
    }
    QMTextDisplay& Pane() { return *QMDisplayMgr::Instance()->GetActiveTextDisplay(); }
    // The centre of a cell or of a header section, on the screen.
    static QString At(QWidget& widget, QPoint point) {
        const QPoint global = widget.mapToGlobal(point);
        return QStringLiteral("mousemove --sync %1 %2").arg(global.x()).arg(global.y());
    }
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

    TempDir folder;
    std::unique_ptr<StartedProgram> program;
    QPChildFrame* window = nullptr;
    QMSPDocument* document = nullptr;
    QMScript* script = nullptr;
};

}  // namespace

TEST_F(QPDynamicTablesWindowTest, ClickingARowSelectsItsSceneAndAHeaderSortsAndTheTableFollowsTyping) {
    ASSERT_TRUE(program->Frame().DoCommand(kShowNavigator));
    QPDynamicTablesWindow* tables = program->Frame().GetTablesWindow();
    ASSERT_NE(tables, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tables));
    auto* view = tables->findChild<QTableView*>("DynamicTable");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitFor([&] { return view->model()->rowCount() == script->GetSceneCount(); }));
    const int order = ColumnOf(*view, "Order");
    const int location = ColumnOf(*view, "Location");
    ASSERT_GE(location, 0);
    std::vector<std::string> orders;
    for (int i = 1; i <= script->GetSceneCount(); ++i) orders.push_back(std::to_string(i));
    EXPECT_EQ(Column(*view, order), orders);
    ShowOnScreen(*tables);
    SaveScreenshot("tables-scenes.png");

    // A click on the third row selects the third scene's heading.
    const QMScene third = script->GetScene(2);
    const QRect cell = view->visualRect(view->model()->index(2, location));
    EXPECT_TRUE(SendWhile(*tables, {At(*view->viewport(), cell.center()), QStringLiteral("click 1")},
                          [&] { return Pane().GetSelectionRange().GetStart() == third.GetHeadingOffset(); }));
    EXPECT_EQ(view->selectionModel()->selectedRows().value(0).row(), 2);
    // A double click on the fourth goes there: its heading is selected and
    // the script has the keyboard again.
    const QMScene fourth = script->GetScene(3);
    const QRect other = view->visualRect(view->model()->index(3, location));
    EXPECT_TRUE(SendWhile(*tables, {At(*view->viewport(), other.center()), QStringLiteral("click --repeat 2 1")}, [&] {
        return Pane().GetSelectionRange().GetStart() == fourth.GetHeadingOffset() &&
               window->GetTextWindow().hasFocus();
    }));

    // A click on the Location header sorts by it, and the sort is kept.
    QHeaderView* header = view->horizontalHeader();
    const QPoint middle(header->sectionViewportPosition(location) + header->sectionSize(location) / 2,
                        header->height() / 2);
    EXPECT_TRUE(SendWhile(*tables, {At(*header, middle), QStringLiteral("click 1")}, [&] {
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
    ShowOnScreen(*tables);
    SaveScreenshot("tables-sorted-by-location.png");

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
    ShowOnScreen(*tables);
    SaveScreenshot("tables-after-typing.png");

    // The characters and the notes.
    auto* tabs = tables->findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    view = tables->findChild<QTableView*>("DynamicTable");
    ASSERT_TRUE(WaitFor([&] { return view && view->model()->rowCount() == script->GetSceneCount(); }));
    EXPECT_GE(view->model()->columnCount(), 5);  // order, title, location, the lead's presence and arc
    ShowOnScreen(*tables);
    SaveScreenshot("tables-characters.png");
    tabs->setCurrentIndex(2);
    ShowOnScreen(*tables);
    SaveScreenshot("tables-notes.png");
}

TEST_F(QPDynamicTablesWindowTest, ACharacterTurnedOnInHighlightCharactersShowsItsSpeechesInItsColour) {
    QWidget& text = window->GetTextWindow();
    const QColor yellow = QPToQColor(QMHighlightColourOf(QMColorMenuID::kFirstSwatch));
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
        QTableWidget& table = dialog->Table();
        int elsa = 0;
        while (elsa < table.rowCount() - 1 && table.item(elsa, 0)->text() != "ELSA") ++elsa;
        const QRect box = table.visualItemRect(table.item(elsa, 2));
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
