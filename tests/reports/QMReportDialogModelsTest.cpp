// The script note and script report dialogs through their models, with
// platform dialogs whose controls are fields.

#include <gtest/gtest.h>

#include "QMReportDialog.h"
#include "QMScriptNoteReport.h"
#include "ReportFixture.h"

namespace {

// LoadSettings fills these fields through the Set and Select methods, and StoreSettings reads them
// back through the Get methods. A test plays the user by changing the fields between the two
// calls.
class NoteDialog : public QMScriptNoteReportDialog {
public:
    using QMScriptNoteReportDialog::QMScriptNoteReportDialog;
    // Only the number of calls matters, for the check that a second load adds no names.
    void AddFontName(const std::string&) override { ++fontsAdded; }
    void SelectFontName(const std::string& name) override { font = name; }
    std::string GetFontName() override { return font; }
    void SetTypeChoices(const std::vector<QMReportChoice>& c) override { types = c; }
    std::vector<QMReportChoice> GetTypeChoices() override { return types; }
    void SetColumnChoices(const std::vector<QMReportChoice>& c) override { columns = c; }
    std::vector<QMReportChoice> GetColumnChoices() override { return columns; }
    void SelectSortText(const std::string& text) override { sort = text; }
    std::string GetSortText() override { return sort; }
    std::vector<QMReportChoice> types, columns;
    std::string font, sort;
    int fontsAdded = 0;
};

class ScriptDialog : public QMScriptReportDialog {
public:
    using QMScriptReportDialog::QMScriptReportDialog;
    void AddFontName(const std::string&) override {}
    void SelectFontName(const std::string& name) override { font = name; }
    std::string GetFontName() override { return font; }
    void SetElementChoices(const std::vector<QMReportChoice>& c) override { elements = c; }
    void SetDestination(int32_t d) override { destination = d; }
    // Answers the names of the checked elements only; the ones left out have to be worked out from
    // what is absent.
    std::vector<std::string> GetIncludedElements() override {
        std::vector<std::string> names;
        for (const QMReportChoice& c : elements)
            if (c.checked) names.push_back(c.text);
        return names;
    }
    bool IsScriptDocumentChosen() override { return destination == 0; }
    std::vector<QMReportChoice> elements;
    std::string font;
    // Starts at a value that is neither of the destinations used here, so finding 0 after
    // LoadSettings proves that it was set.
    int32_t destination = -1;
};

class ReportDialogModelsTest : public testing::Test {
protected:
    ReportSettings settings;
    ReportScript script;
};

TEST_F(ReportDialogModelsTest, NoteTypesAndColumnsGoBackAsExcludedAndHidden) {
    script.PutShared();
    {
        // The preferences are written when the object is destroyed, so this block has to end
        // before the dialog loads them.
        QMScriptNoteReportPrefs prefs;
        // Out of column order: only "Type" is recognised as hidden.
        prefs.HiddenColumns = {"Type", "Name"};
    }
    NoteDialog dialog(QMReportKind::kScriptNote, script.document);
    dialog.LoadSettings();
    EXPECT_EQ(dialog.types, (std::vector<QMReportChoice>{{"Prop", true}, {"Idea", true}}));
    // Column 0 stays checked although "Name" is in the stored list, because that list is out of
    // order; column 1 is "Type".
    EXPECT_TRUE(dialog.columns[0].checked);
    EXPECT_FALSE(dialog.columns[1].checked);
    EXPECT_EQ(dialog.sort, "Script Order");
    // Reloading does not fill the font list twice.
    const int fonts = dialog.fontsAdded;
    dialog.LoadSettings();
    EXPECT_EQ(dialog.fontsAdded, fonts);

    // Stands for the user's changes: one type of the script unchecked, one checked, and one
    // unchecked that the script lacks.
    dialog.types = {{"Prop", false}, {"Gone", false}, {"Idea", true}};
    dialog.columns[6].checked = false;
    dialog.sort = "Page";
    dialog.StoreSettings();
    const QMScriptNoteReportPrefs& prefs = dialog.Preferences();
    // An unchecked type the script does not have is not stored.
    EXPECT_EQ(prefs.ExcludedTypes, std::vector<std::string>{"Prop"});
    // Column 1 is still unchecked from loading and column 6 was unchecked above. The list is made
    // anew from the check boxes in column order, so the stray "Name" is gone.
    EXPECT_EQ(prefs.HiddenColumns, (std::vector<std::string>{"Type", "Note Text"}));
    EXPECT_EQ(prefs.SortBy, "Page");
}

TEST_F(ReportDialogModelsTest, ScriptElementsLeftOutStayOutByName) {
    script.PutShared();
    {
        // This dialog is gone before the second one is made, so the second can only show what was
        // stored.
        ScriptDialog dialog(QMReportKind::kScript, script.document);
        dialog.LoadSettings();
        EXPECT_EQ(dialog.destination, 0);
        // Stops the test on a mismatch, since the loop below would check nothing in an empty list.
        ASSERT_EQ(dialog.elements.size(), script.Script().GetElementList().GetElements().size());
        for (QMReportChoice& choice : dialog.elements) {
            EXPECT_TRUE(choice.checked);
            if (choice.text == "Dialogue" || choice.text == "Parenthetical") choice.checked = false;
        }
        // Differs from the 0 just loaded, so the 1 found by the second dialog must come from the
        // settings.
        dialog.destination = 1;
        dialog.StoreSettings();
    }
    ScriptDialog again(QMReportKind::kScript, script.document);
    again.LoadSettings();
    EXPECT_EQ(again.destination, 1);
    for (const QMReportChoice& choice : again.elements)
        EXPECT_EQ(choice.checked, choice.text != "Dialogue" && choice.text != "Parenthetical") << choice.text;
}

}  // namespace
