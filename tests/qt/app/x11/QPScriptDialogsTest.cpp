// The script's Macros, Typefill and Reformat dialogs in the real program,
// opened from the menus and filled in with real keys (xdotool): what was
// set there shows in what the writer types next, and in the saved file.
// Keys go to a dialog only once it shows and is active, and every wait is
// for a condition.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QMMacroObject.h"
#include "QMSPTextData.h"
#include "QMSaveAsDialog.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QPEditMacrosDlg.h"
#include "QPReformatDialog.h"
#include "QPTypefillDlg.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

QString Keys(const char* keys) { return QStringLiteral("key --delay 80 ") + QString::fromUtf8(keys); }
QString Typed(const char* text) { return QStringLiteral("type --delay 25 '%1'").arg(QString::fromUtf8(text)); }

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string Joined(const std::vector<std::string>& paragraphs) {
    std::string all;
    for (const std::string& paragraph : paragraphs) all += paragraph + "\n";
    return all;
}

// A scene heading keeps what is typed in capitals.
std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class QPScriptDialogsTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (programSaveAs) QMSaveAsDialogFactory::SetInstance(programSaveAs);
        ProgramWithAlertsTest::TearDown();
    }
    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    // Opens a dialog by the menu keys; `fill` types into it once it shows
    // (after `first`, when given, has been sent and `ready` holds), a
    // screenshot is taken, then `close` ends it.
    template <class Dialog>
    bool RunDialog(const QStringList& opening, const QStringList& fill, const char* screenshot,
                   const QStringList& close = {Keys("Return")}, const QStringList& first = {},
                   std::function<bool(Dialog&)> ready = nullptr) {
        DeferredKeys starting([] { return ShownModal<Dialog>() != nullptr; }, first);
        DeferredKeys filling(
            [&] {
                Dialog* dialog = ShownModal<Dialog>();
                return starting.Finished() && dialog && (!ready || ready(*dialog));
            },
            fill);
        DeferredKeys closing(
            [&] {
                if (!filling.Finished() || ShownModal<Dialog>() == nullptr) return false;
                SaveScreenshot(screenshot);
                return true;
            },
            close);
        return SendWhile(*window, opening,
                         [&] { return closing.Finished() && QApplication::activeModalWidget() == nullptr; });
    }
    void SaveTo(const std::filesystem::path& file) {
        programSaveAs = QMSaveAsDialogFactory::Instance();
        saveAs = std::make_unique<FixedSaveAs>(file.string());
        QMSaveAsDialogFactory::SetInstance(saveAs.get());
        ASSERT_TRUE(Frame().DoCommand(57603));
    }

    QPChildFrame* window = nullptr;
    TempDir folder;
    QMSaveAsDialogFactory* programSaveAs = nullptr;
    std::unique_ptr<FixedSaveAs> saveAs;
};

}  // namespace

// Document > Macros: New, a name, the text, an alias and Ctrl+Alt+G, OK.
// The alias typed before a space and the shortcut both type the text; the
// saved file holds the macro with its shortcut and alias.
TEST_F(QPScriptDialogsTest, AMacroMadeInTheDialogTypesItsTextByAliasAndByKeyAndIsSaved) {
    // New clicks a moment after its Alt key: the name is typed only once
    // the new macro is in the list.
    ASSERT_TRUE(RunDialog<QPEditMacrosDlg>(
        {Keys("alt+d"), QStringLiteral("sleep 0.5"), Keys("m")},
        {Typed("Greeting"), Keys("alt+t"), Typed("Hello there"), Keys("alt+a"), Typed("hh"), Keys("alt+s"),
         Keys("ctrl+alt+g")},
        "macros-dialog.png", {Keys("Return")}, {Keys("alt+w")}, [](QPEditMacrosDlg& dialog) {
            for (const QListWidget* list : dialog.findChildren<QListWidget*>())
                if (list->count() == 21) return true;
            return false;
        }));
    const QMMacroList& macros = Script().GetSPText().GetTextData().GetMacros();
    ASSERT_EQ(macros.size(), 21u);
    EXPECT_EQ(macros.back().GetName(), "Greeting");
    EXPECT_EQ(macros.back().GetShortcut(), "011G");
    EXPECT_EQ(macros.back().GetActivateInList(), "All");
    EXPECT_TRUE(Script().IsModified());

    ASSERT_TRUE(SendWhile(*window, {Typed("Sam says hh "), Keys("ctrl+alt+g")},
                          [&] { return Count(Upper(Joined(ParagraphsOf(Script()))), "HELLO THERE") == 2; }))
        << Joined(ParagraphsOf(Script()));
    EXPECT_EQ(Upper(ParagraphsOf(Script()).front()), "SAM SAYS HELLO THERE HELLO THERE");

    const std::filesystem::path file = folder.Path() / "Macros.qmx";
    SaveTo(file);
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find("Name=\"Greeting\""), std::string::npos);
    EXPECT_NE(saved.find("Shortcut=\"Ctrl+Alt+G\""), std::string::npos);
    EXPECT_NE(saved.find("Text=\"hh\"", saved.find("<Alias")), std::string::npos);
    // The macros of that file are what "Apply Macros from" takes.
    std::string why;
    const std::optional<QMMacroList> read = QPReadMacrosFromFile(file.string(), why);
    ASSERT_TRUE(read.has_value()) << why;
    EXPECT_EQ(read->back().GetText(), "Hello there");
}

// Cancel drops what was typed in the dialog.
TEST_F(QPScriptDialogsTest, CancelLeavesTheMacrosAsTheyWere) {
    ASSERT_TRUE(RunDialog<QPEditMacrosDlg>({Keys("alt+d"), QStringLiteral("sleep 0.5"), Keys("m")},
                                           {Keys("alt+w"), Typed("Gone")}, "macros-cancel.png", {Keys("Escape")}));
    EXPECT_EQ(Script().GetSPText().GetTextData().GetMacros().size(), 20u);
    EXPECT_FALSE(Script().IsModified());
}

// Document > Typefill (Ctrl+Shift+L): a character on the first tab and a
// location on the fourth, OK; the first letters of each then complete
// them in the script.
TEST_F(QPScriptDialogsTest, ALocationAndACharacterAddedInTheDialogCompleteFromTheirFirstLetters) {
    ASSERT_TRUE(RunDialog<QPTypefillDlg>(
        {Keys("ctrl+shift+l")},
        {Keys("alt+n"), Typed("MARGARET"), Keys("ctrl+Tab ctrl+Tab ctrl+Tab"), Keys("alt+n"), Typed("LIGHTHOUSE")},
        "typefill-dialog.png"));
    EXPECT_TRUE(Script().IsModified());

    ASSERT_TRUE(SendWhile(*window,
                          {Typed("INT. LIGH"), QStringLiteral("sleep 0.3"), Keys("Return"), Keys("Return Tab"),
                           Typed("MAR"), QStringLiteral("sleep 0.3"), Keys("Return"), Typed("Hello.")},
                          [&] { return ParagraphsOf(Script()).back() == "Hello."; }));
    const std::vector<std::string> paragraphs = ParagraphsOf(Script());
    EXPECT_EQ(paragraphs.front().rfind("INT. LIGHTHOUSE", 0), 0u) << Joined(paragraphs);
    EXPECT_NE(std::find(paragraphs.begin(), paragraphs.end(), "MARGARET"), paragraphs.end()) << Joined(paragraphs);
}

// Cancel puts back every list the dialog changed, also one left by a tab
// change (whose list was stored then).
TEST_F(QPScriptDialogsTest, TypefillCancelPutsEveryListBack) {
    QMSPTextData& data = Script().GetSPText().GetTextData();
    const size_t characters = data.GetTypefillCharacters().size();
    const size_t locations = data.GetTypefillLocations().size();
    ASSERT_TRUE(RunDialog<QPTypefillDlg>({Keys("ctrl+shift+l")},
                                         {Keys("alt+n"), Typed("OTTO"), Keys("ctrl+Tab ctrl+Tab ctrl+Tab"),
                                          Keys("alt+n"), Typed("QUAY")},
                                         "typefill-cancel.png", {Keys("Escape")}));
    EXPECT_EQ(data.GetTypefillCharacters().size(), characters);
    EXPECT_EQ(data.GetTypefillLocations().size(), locations);
    EXPECT_FALSE(Script().IsModified());
}

// Tools > Reformat from the second paragraph: "3" makes it a Character
// and moves on, "5" makes the next a Dialogue; each is one undo step.
TEST_F(QPScriptDialogsTest, ReformatGivesParagraphsElementsByTheirShortcutsEachOneUndoStep) {
    InsertParagraphs(*Script().GetText(), Script().GetScript().GetElementList(),
                     {{"INT. HALL - DAY", "Scene Heading"}, {"BOB", "Action"}, {"Hi.", "Action"}});
    Script().GetText()->SetSelection(QMRangeSpec(17, 17), QMRedraw::kYes);
    ASSERT_TRUE(RunDialog<QPReformatDialog>({Keys("alt+t"), QStringLiteral("sleep 0.5"), Keys("m")},
                                            {Keys("3"), Keys("5")}, "reformat-dialog.png", {Keys("Escape")}));
    EXPECT_EQ(ElementsOf(Script()), (std::vector<std::string>{"Scene Heading", "Character", "Dialogue"}));
    // The walk came round to the start and said so.
    EXPECT_EQ(alerts->alerts.size(), 1u);

    ASSERT_TRUE(SendWhile(*window, {Keys("ctrl+z")}, [&] { return ElementsOf(Script())[2] == "Action"; }));
    EXPECT_EQ(ElementsOf(Script()), (std::vector<std::string>{"Scene Heading", "Character", "Action"}));
}
