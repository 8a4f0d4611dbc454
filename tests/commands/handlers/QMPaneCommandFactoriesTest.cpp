// Which command each factory makes for an identifier, as the menus see it
// (enabled or not) and as the writer sees it (what executing does), and
// the order in which a text window asks.

#include "QMPaneCommandFactories.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "MapClipboard.h"
#include "QMApplicationLauncher.h"
#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMCommandIDs.h"
#include "QMQuillmateCommandFactory.h"
#include "QMTextWindowCommands.h"
#include "QMTxCmdHandler.h"
#include "QMTxCommandFactory.h"

namespace {

using cmdtest::Item;

// A command of a subsystem above the factories (find, say): enabled, and
// it notes that it ran.
class MarkerCommand : public QMCommandImp {
public:
    // Keeps a reference to the caller's list, so the list must outlive the command.
    explicit MarkerCommand(std::vector<int32_t>& ran, int32_t id) : fRan(ran), fID(id) {}
    bool Execute() override {
        fRan.push_back(fID);
        return true;
    }
    // Returning true says the item was set, which Enabled tells apart from a command that leaves
    // the item alone.
    bool UpdateCommandUI(QMCommandUIObject& item) override {
        item.Enable(true);
        return true;
    }

private:
    std::vector<int32_t>& fRan;
    int32_t fID;
};

// Sets up an editable script with "INT." selected and text on a clipboard of its own, so that the
// editing commands have something to act on. The clipboard and the command table are shared by the
// whole program, so the destructor has to put both back.
class FactoryTest : public testing::Test {
protected:
    FactoryTest() {
        QMRegisterClipboardFormats();
        // Installed before any text is put on the clipboard, so "pasted" lands in the test's own
        // clipboard.
        QMClipboardImp::SetInstance(&clipboard);
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"}, {"Rain.", "Action"}});
        script.Tx().SetSelection(QMRangeSpec(0, 4), QMRedraw::kNo);
        PutStringOnClipboard("pasted");
        for (const int32_t id : {QMCommandIDs::kFind, QMCommandIDs::kGoTo})
            QMTextPaneCommandFactoryImp::Table().Add(
                id, [this](int32_t cmd, QMTextPane*) { return QMCommand(new MarkerCommand(ran, cmd)); });
    }
    // The table's entries capture this fixture and the clipboard instance points to a member of
    // it; left in place, both would dangle in the next test.
    ~FactoryTest() override {
        QMTextPaneCommandFactoryImp::Table().Clear();
        QMClipboardImp::SetInstance(nullptr);
    }
    // Whether the factory's command for the id enables its item; nothing
    // when it does not set the item.
    static std::optional<bool> Enabled(QMTextPaneCommandFactory& factory, QMTextPane& pane, int32_t id) {
        // Three answers are possible: true, false, or nothing when the command did not set the
        // item. A test that expects false therefore fails if the factory makes no command at all.
        Item item(id);
        if (!factory.CreateCommand(id, pane).UpdateCommandUI(item.item)) return std::nullopt;
        return item.imp->enabled;
    }

    cmdtest::UndoableScript script;
    QMSPDocument& document = script.document;
    cmdtest::TextPaneOver pane{script.Tx()};
    MapClipboard clipboard;
    std::vector<int32_t> ran;
};

// The expected state has the type Enabled returns, so the two compare directly and an item left
// unset does not pass for a disabled one.
struct ReadOnlyRow {
    int32_t id;
    std::optional<bool> enabled;
};

}  // namespace

TEST_F(FactoryTest, EditablePaneEnablesEditingWithASelectionAndTextOnTheClipboard) {
    QMScriptPaneCommandFactory factory;
    for (const int32_t id : {QMCommandIDs::kCut, QMCommandIDs::kCopy, QMCommandIDs::kPaste, QMCommandIDs::kErase,
                             QMCommandIDs::kSelectAll, QMCommandIDs::kFind})
        EXPECT_EQ(Enabled(factory, pane, id), std::optional<bool>(true)) << id;
    // An insertion point leaves nothing to cut, copy or erase. Paste is not asked again, since it
    // does not need a selection.
    script.Tx().SetSelection(QMRangeSpec(3, 3), QMRedraw::kNo);
    for (const int32_t id : {QMCommandIDs::kCut, QMCommandIDs::kCopy, QMCommandIDs::kErase})
        EXPECT_EQ(Enabled(factory, pane, id), std::optional<bool>(false)) << id;
}

// The fixture's selection and clipboard text are still there, so what disables Cut, Copy and Paste
// here is the read-only pane and not a lack of something to act on.
TEST_F(FactoryTest, ReadOnlyScriptPaneDisablesEditingAndKeepsFindGoToAndSelectAll) {
    document.SetReadOnly(true);
    QMSecureScriptPaneCommandFactory factory;
    const ReadOnlyRow rows[] = {
        {QMCommandIDs::kCut, false},         {QMCommandIDs::kCopy, false},
        {QMCommandIDs::kPaste, false},       {QMCommandIDs::kErase, false},
        {QMCommandIDs::kDualDialogue, false}, {QMCommandIDs::kInsertNonSpeakingCharacter, false},
        {QMCommandIDs::kSpeedView, false},   {QMCommandIDs::kPageView, false},
        {QMCommandIDs::kNormalView, false},  {QMCommandIDs::kSelectAll, true},
        {QMCommandIDs::kFind, true},         {QMCommandIDs::kGoTo, true},
    };
    for (const ReadOnlyRow& row : rows) EXPECT_EQ(Enabled(factory, pane, row.id), row.enabled) << row.id;

    // Executing a disabled editing command is handled and changes nothing.
    const std::string before = script.Chars();
    // With four characters selected and text to paste, a command that did run would change the
    // characters compared below.
    for (const int32_t id : {QMCommandIDs::kCut, QMCommandIDs::kPaste, QMCommandIDs::kErase})
        EXPECT_TRUE(factory.CreateCommand(id, pane).Execute()) << id;
    EXPECT_EQ(script.Chars(), before);
    EXPECT_TRUE(factory.CreateCommand(QMCommandIDs::kFind, pane).Execute());
    // The list holds Find alone, so the marker ran once and none of the calls before it reached a
    // marker.
    EXPECT_EQ(ran, std::vector<int32_t>{QMCommandIDs::kFind});
}

TEST_F(FactoryTest, UnknownIdentifierIsNotHandledAndGoesOnUpTheChain) {
    // The window's last resolver is this shared instance. It has to be there before the zoom item
    // is asked for, and it is destroyed at the end so that later tests do not find it.
    QMTxCommandFactory::SetInstance(new QMTxCommandFactoryImp);
    QMScriptPaneCommandFactory factory;
    QMTxCmdHandler handler(&script.Tx());
    QMTextWindowCommands window(pane, factory, &handler, &pane);

    constexpr int32_t kUnknown = 12345;
    // An empty command is how a factory says that the identifier is not its own. The window then
    // asks the next resolver, and returns false when none of them takes it.
    EXPECT_TRUE(factory.CreateCommand(kUnknown, pane).IsEmpty());
    EXPECT_FALSE(window.DoCommand(kUnknown));
    Item item(kUnknown);
    EXPECT_FALSE(window.UpdateCommand(kUnknown, item.item));

    // Each resolver in turn: the handler (Bold), the pane's factory
    // (Select All), the text-engine factory (a zoom item).
    EXPECT_TRUE(window.DoCommand(QMCommandIDs::kBold));
    // The range is given outright, the four characters selected by the fixture; the lowest bit of
    // the style is the one Bold sets.
    EXPECT_TRUE(script.Tx().GetCharFormat(QMRangeSpec(0, 4)).GetStyle() & 1);
    EXPECT_TRUE(window.DoCommand(QMCommandIDs::kSelectAll));
    EXPECT_EQ(script.Tx().GetSelectionRange().GetEnd(), script.Tx().GetTextLength());
    EXPECT_TRUE(window.DoCommand(33674));  // 150 percent
    EXPECT_EQ(script.Tx().GetZoom(), 150);
    // One-and-a-half spacing shares the zoom items' numbers but is none.
    EXPECT_TRUE(QMTxCommandFactory::Instance()->CreateCommand(33676, pane, &pane).IsEnabled());
    // The item stays enabled although executing it reports that nothing was handled, so the zoom
    // range must not take 33676 for a percentage.
    EXPECT_FALSE(QMTxCommandFactory::Instance()->CreateCommand(33676, pane, &pane).Execute());
    QMTxCommandFactory::DestroyInstance();
}

namespace {

// Stands in for the system's launcher, so the test sees the address without a browser being
// opened.
class RecordingLauncher : public QMApplicationLauncher {
public:
    bool OpenURL(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace

// Without a document these items are still handled, but as disabled ones, whereas Cut, a pane's
// command, gives an empty command and is left to others.
TEST(QMQuillmateCommandFactory, WithoutADocumentFindGoToAndSaveAreDisabled) {
    QMQuillmateCommandFactory factory;
    for (const int32_t id : {QMCommandIDs::kFind, QMCommandIDs::kGoTo, QMCommandIDs::kSave}) {
        Item item(id);
        EXPECT_TRUE(factory.CreateCommand(id).UpdateCommandUI(item.item)) << id;
        EXPECT_FALSE(item.imp->enabled) << id;
    }
    EXPECT_TRUE(factory.CreateCommand(QMCommandIDs::kCut).IsEmpty());

    auto* launcher = new RecordingLauncher;
    QMApplicationLauncher::SetInstance(launcher);
    EXPECT_TRUE(factory.CreateCommand(QMCommandIDs::kScriptSharingLink).Execute());
    // Read before the instance is destroyed, after which the pointer must not be used.
    EXPECT_EQ(launcher->opened, std::vector<std::string>{QMConnectCommand::kAddress});
    QMApplicationLauncher::DestroyInstance();
}
