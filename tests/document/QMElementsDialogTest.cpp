// The Elements dialog's rules over a new script's standard elements.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QMAppPrefs.h"
#include "QMElementsDialog.h"
#include "QMFilePlatformDocument.h"
#include "ScriptDocumentSupport.h"
#include "../text/DocumentTestSupport.h"
#include "../text/ShippedStrings.h"

using namespace doctest;

namespace {

// The model with its list selection and name field kept as plain values.
class Model : public QMElementsDialog {
public:
    using QMElementsDialog::QMElementsDialog;
    // The base class reads the selection through GetCurrentIndex, so assigning this field stands
    // in for picking a row. Nothing is notified by the assignment; a test that looks at the
    // controls afterwards has to call Refresh itself.
    int32_t index = 0;
    std::string name;
    bool nameEnabled = false;
    std::string left, right;

protected:
    void SetCurrentIndex(int32_t i) override { index = i; }
    int32_t GetCurrentIndex() override { return index; }
    void SetNameText(const std::string& text) override { name = text; }
    std::string GetNameText() override { return name; }
    void EnableName(bool on) override { nameEnabled = on; }
    void SetLeftIndentText(const std::string& text) override { left = text; }
    void SetRightIndentText(const std::string& text) override { right = text; }
};

// The peer is declared last, so it is built after the strings, environment, platform and engine
// and destroyed before them; the document it holds never outlives them. Keep that order when
// adding members.
class QMElementsDialogTest : public testing::Test {
protected:
    QMElementsDialogTest() : peer(std::make_unique<QMSPDocument>()) { Document().SetNewDocumentDefaults(); }
    ~QMElementsDialogTest() override { QMAppPrefs::DestroyInstance(); }
    QMSPDocument& Document() { return static_cast<QMSPDocument&>(*peer.GetDocument()); }
    // This is the script's own list. A Model built from it works on a separate copy, reached
    // through GetElements, so edits made in one model do not show up here or in another model.
    const QMElementList& Elements() { return Document().GetScript().GetElementList(); }
    int32_t IndexOf(const std::string& name) { return Elements().IndexOf(Elements().FindByName(name)); }

    ShippedStrings strings;
    DocumentEnvironment environment;
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMFilePlatformDocument peer;
};

// The first seven elements, indexes 0 to 6, keep their names; the name field is enabled from index
// 7 on.
TEST_F(QMElementsDialogTest, OnlyElementsFromShotOnCanBeRenamed) {
    Model model(Elements());
    model.Start();
    for (int32_t i = 0; i < Elements().GetCount(); ++i) {
        model.index = i;
        model.Refresh();
        EXPECT_EQ(model.nameEnabled, i >= 7) << Elements().At(i).GetName();
    }
}

TEST_F(QMElementsDialogTest, NewElementsAreNumberedAndTakeTheFirstFreeShortcut) {
    Model model(Elements());
    model.NewElement();
    EXPECT_EQ(model.GetElements().At(model.index).GetName(), "New Element");
    model.NewElement();
    EXPECT_EQ(model.GetElements().At(model.index).GetName(), "New Element 2");
    model.name = "New Element 7";
    ASSERT_TRUE(model.CommitName());
    // The number is one past the highest in use, not the first gap: with "New Element" and "New
    // Element 7" in the list, 2 is free but 8 is proposed.
    EXPECT_EQ(model.MakeNewElementName(), "New Element 8");
    model.name = "New Element draft";
    ASSERT_TRUE(model.CommitName());
    // "draft" is not a number and does not count, so only the plain "New Element" is left and
    // numbering goes on at 2.
    EXPECT_EQ(model.MakeNewElementName(), "New Element 2");

    // Shortcuts "0" to "9" taken: the next character in code order.
    Model digits(Elements());
    // Nine shortcuts, "0" to "8", are in use, which leaves "9" for the new element. The first
    // model's additions do not take it, as they went into that model's own list.
    for (int32_t i = 0; i < 9; ++i) ASSERT_EQ(Elements().At(i).GetShortcut(), std::to_string(i));
    digits.NewElement();
    EXPECT_EQ(digits.GetElements().At(digits.index).GetShortcut(), "9");
    EXPECT_EQ(digits.FirstFreeShortcut(), ":");
}

TEST_F(QMElementsDialogTest, ANameTakenOrEmptyIsRefusedAndTheCurrentNameAccepted) {
    Model model(Elements());
    model.index = IndexOf("Shot");
    model.name = "Action";
    EXPECT_FALSE(model.CommitName());
    model.name = "";
    // An empty field makes CommitName return true, unlike the taken name above. The element's own
    // name does not count as taken either.
    EXPECT_TRUE(model.CommitName());
    model.name = "Shot";
    EXPECT_TRUE(model.CommitName());
    EXPECT_EQ(model.GetElements().At(model.index).GetName(), "Shot");
}

TEST_F(QMElementsDialogTest, DeletingAnElementSendsItsFollowersToAction) {
    Model model(Elements());
    model.NewElement();
    const std::string added = model.GetElements().At(model.index).GetName();
    model.index = IndexOf("Shot");
    model.SetNextElement(added);
    // The added element stands last, so deleting it also tests the selection: with n elements,
    // index n - 1 is deleted and the selection must move to n - 2, the new last row.
    model.index = model.GetElements().GetCount() - 1;
    model.DeleteElement();
    EXPECT_EQ(model.GetElements().FindByName(added), nullptr);
    // SetNextElement stored the added name as Shot's return key. Deletion has to replace it, or
    // the key would name an element that no longer exists.
    EXPECT_EQ(model.GetElements().FindByName("Shot")->GetReturnKey(), "Action");
    EXPECT_EQ(model.index, model.GetElements().GetCount() - 1);
}

TEST_F(QMElementsDialogTest, TheIndentsStayAnInchApart) {
    Model model(Elements());
    model.index = IndexOf("Action");
    // Steps are eighths of an inch, 9 points each, and both indents are measured from the same
    // left edge. Left 0 and right 16 therefore leave 2 inches of text.
    ASSERT_TRUE(model.StepLeftIndent(0));
    ASSERT_TRUE(model.StepRightIndent(16));  // right at 2 inches
    EXPECT_FALSE(model.StepRightIndent(7));  // 0.875 inch from the left
    // Left at 1 inch and right at 2 are exactly an inch apart, which is still allowed.
    EXPECT_TRUE(model.StepLeftIndent(8));   // 1 inch
    EXPECT_FALSE(model.StepLeftIndent(9));  // 1.125 inches: too close
    EXPECT_EQ(model.left, "1.000\"");
    // The refused step to 9 must leave the indent at step 8, which is 8 * 9 = 72 points.
    EXPECT_EQ(model.GetElements().FindByName("Action")->GetParagraphSpec().GetLeftIndent(), 72);
    EXPECT_FALSE(model.SetSpaceBefore(31));
    EXPECT_FALSE(model.SetSpaceBefore(-1));
    EXPECT_TRUE(model.SetSpaceBefore(3));
}

// Typed indents: both taken, written back in inches, only within 0..8
// inches and an inch apart.
TEST_F(QMElementsDialogTest, TypedIndentsAreTakenWithinTheirRangeAndAnInchApart) {
    Model model(Elements());
    model.index = IndexOf("Action");
    const struct {
        double left, right;
        bool taken;
    } cases[] = {{2.5, 7.0, true}, {0.0, 8.0, true}, {7.0, 8.0, true}, {7.5, 8.0, false},
                 {-0.5, 6.0, false}, {1.0, 8.5, false}, {3.0, 3.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right));
        // Each case starts again from 1 and 6 inches, so a refused pair must leave exactly 72 and
        // 432 points. Both values are kept or both replaced: for -0.5 and 6.0 the right indent
        // alone would have been acceptable.
        model.SetIndents(1.0, 6.0);
        EXPECT_EQ(model.SetIndents(c.left, c.right), c.taken);
        const QMParagraphSpec& spec = model.GetElements().FindByName("Action")->GetParagraphSpec();
        // The accepted inches all give whole points, so the cast loses nothing: 2.5 * 72 = 180.
        EXPECT_EQ(spec.GetLeftIndent(), c.taken ? int32_t(c.left * 72) : 72);
        EXPECT_EQ(spec.GetRightIndent(), c.taken ? int32_t(c.right * 72) : 432);
    }
    model.SetIndents(2.5, 7.0);
    EXPECT_EQ(model.left, "2.500\"");
    EXPECT_EQ(model.right, "7.000\"");
}

}  // namespace
