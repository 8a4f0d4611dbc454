#include "QMFindReplaceDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMDialogFactory.h"
#include "QMElementListReplace.h"
#include "QMFindReplace.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMRangeSpec.h"
#include "QMTextDisplay.h"
#include "QMTxText.h"
#include "RealScriptSupport.h"
#include "TextDisplayFakes.h"

// The Find/Replace tab's model over a plain text on the real text object;
// the tab is a stand-in that holds the values and notes what it was told.

namespace find_dialog_test {

using R = QMGenericRange<int>;

class Engine : public QMDocFindReplace {
public:
    explicit Engine(QMTextDisplay& display) : fDisplay(display) {}
    QMTextDisplay* GetTextPane() override { return &fDisplay; }

private:
    QMTextDisplay& fDisplay;
};

// Every question at the end of the text is answered No.
class NoToEverything : public QMNullDialogFactory {
public:
    NoToEverything() { QMDialogFactory::SetInstance(this); }
    ~NoToEverything() override { QMDialogFactory::SetInstance(nullptr); }
    int RunAlert(const std::string&, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        return kQMAlertNo;
    }
};

class FakeTab : public QMFindReplaceDialog {
public:
    explicit FakeTab(QMTextDisplay& display) : engine(display) {}
    void UpdateElementList() override { ++elementLists; }
    void EnableFindButtons(bool enable) override { enabled.push_back(enable); }
    void SaveControlValues() override {}
    void AddFindTextToHistory() override { findHistory.push_back(find); }
    void AddReplaceTextToHistory() override { replaceHistory.push_back(replace); }
    std::string GetFindText() const override { return find; }
    std::string GetReplaceText() const override { return replace; }
    bool IsMatchCase() const override { return false; }
    bool IsWholeWord() const override { return false; }
    bool IsSearchUp() const override { return up; }
    QMDocFindReplace& GetFindReplace() override { return engine; }
    void SetStatusText(const std::string& text) override { status = text; }

    Engine engine;
    std::string find, replace, status = "old";
    bool up = false;
    int elementLists = 0;
    std::vector<bool> enabled;
    std::vector<std::string> findHistory, replaceHistory;
};

struct Tab {
    TxTestPlatformScope platform;
    QMTxEngineScope txEngine;
    explicit Tab(const std::string& chars) {
        text.InsertText(chars, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        text.SelectRange(QMRangeSpec(0, 0), QMRedraw::kNo);
    }
    std::string Chars() {
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    QMTxText text{nullptr, nullptr};
    TextOnlyDisplay display{&text};
    FakeTab tab{display};
    NoToEverything answers;
};


TEST(QMFindReplaceDialog, TheButtonsFindReplaceAndCountWithTheStatusLine) {
    Tab t("a cat, a hat, a mat");
    t.tab.find = "at";
    t.tab.FindNext();
    EXPECT_EQ(t.text.GetSelectionRange(), R(3, 5));
    EXPECT_EQ(t.tab.status, "");
    // Replace: the selected match, then the next one is selected.
    t.tab.replace = "og";
    t.tab.Replace();
    EXPECT_EQ(t.Chars(), "a cog, a hat, a mat");
    EXPECT_EQ(t.text.GetSelectionRange(), R(10, 12));
    t.tab.ReplaceAll();
    EXPECT_EQ(t.Chars(), "a cog, a hog, a mog");
    EXPECT_EQ(t.tab.status, "2 replaced");
    t.tab.ReplaceAll();
    EXPECT_EQ(t.tab.status, "Not found");
    t.tab.FindNext();
    EXPECT_EQ(t.tab.status, "Not found");
    EXPECT_EQ(t.tab.findHistory.size(), 5u);
    EXPECT_EQ(t.tab.replaceHistory.size(), 3u);
}

TEST(QMFindReplaceDialog, BadInputEndsWithAStatusAndLosesNoText) {
    struct Case {
        const char* text;
        const char* find;
        const char* replace;
        const char* status;
        const char* after;
    };
    const Case cases[] = {
        {"abc", "", "x", "Not found", "abc"},                   // nothing to search for
        {"abc", "abcdef", "x", "Not found", "abc"},             // longer than the text
        {"a a a", "a", "aa", "3 replaced", "aa aa aa"},         // the replacement holds the text
        {"aaaa", "aa", "aaaa", "2 replaced", "aaaaaaaa"},       // overlapping, growing
        {"x\x92s", "x's", "y's", "1 replaced", "y's"},          // a curly apostrophe found
    };
    for (const Case& c : cases) {
        Tab t(c.text);
        t.tab.find = c.find;
        t.tab.replace = c.replace;
        t.tab.ReplaceAll();
        EXPECT_EQ(t.tab.status, c.status) << c.text << " / " << c.find;
        EXPECT_EQ(t.Chars(), c.after) << c.text << " / " << c.find;
    }
}

TEST(QMFindReplaceDialog, ANewActiveDocumentClearsTheStatusAndRefillsTheElementList) {
    Tab t("text");
    QMNotificationCenter& center = *QMNotificationCenter::Instance();
    center.PostNamedMessage("Active Document Changed", nullptr);
    EXPECT_EQ(t.tab.status, "");
    EXPECT_EQ(t.tab.elementLists, 1);
    // No display manager answers a text display here: the buttons grey.
    EXPECT_EQ(t.tab.enabled, (std::vector<bool>{false}));
    center.PostNamedMessage("elements changed", nullptr);
    EXPECT_EQ(t.tab.elementLists, 2);
    center.PostNamedMessage("Pane Activated", nullptr);
    EXPECT_EQ(t.tab.enabled.size(), 2u);
}

// The tab's element menu follows a replaced element list (Alternate
// Elements, a template, an import): the replacement's notice reaches it.
TEST(QMFindReplaceDialog, AReplacedElementListRefillsTheElementList) {
    RealScript script;
    TextOnlyDisplay display{&script.Tx()};
    FakeTab tab{display};
    std::vector<QMElement> list = script.script->GetElementList().GetElements();
    list.push_back(script.NewElement("Shot"));
    SetElementList(*script.script, list, false);
    EXPECT_EQ(tab.elementLists, 1);
    // The same list again: applied again, noticed once more.
    SetElementList(*script.script, script.script->GetElementList().GetElements(), false);
    EXPECT_EQ(tab.elementLists, 2);
}

}  // namespace find_dialog_test
