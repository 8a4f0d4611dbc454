// A script window's panes: the split, swap and view commands give the
// stated arrangements, and the arrangement's bytes match the stored form
// written out by hand here.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMSplitLayout.h"
#include "QMSplitViewCommandFactory.h"
#include "QMSplitViewState.h"
#include "StreamBytes.h"

namespace {

using namespace QMCommandIDs;

// Writes the high byte first: 300 is 0x012C and gives 01 2C. Going through the unsigned type keeps
// the bit pattern of a negative value, so -1 gives FF FF.
std::string Int16Bytes(int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    return {char(v >> 8), char(v & 0xFF)};
}

// tag 'Splt', version 1, position 300, active 2 + side by side (0x22),
// script page view beside index cards with summaries.
std::string SideBySideFixture() {
    // The literal begins with a zero byte, so its length of 2 must be given or the string would
    // come out empty. The fields lie at offsets 0 (tag), 4 (version), 8 (position), 10 (active
    // pane and split type), 12 and 14 (panel types), 16 and 20 (display modes), 24 bytes in all.
    // The damaged cases further down cut and patch at these offsets.
    return std::string("Splt") + Int32Bytes(1) + Int16Bytes(300) + std::string("\x00\x22", 2) + Int16Bytes(1) +
           Int16Bytes(3) + Int32Bytes(0) + Int32Bytes(3);
}

TEST(QMSplitViewState, WritesTheHandWrittenBytes) {
    // The arguments are the splitter position, the split type, the two panel types, the active
    // panel and the two display modes.
    const QMSplitViewState state(300, QMSplitTypes::kSideBySide, QMPanelTypes::kScript, QMPanelTypes::kIndexCards, 2,
                                 QMDisplayModes::kPageView, QMDisplayModes::kCardsWithSummaries);
    ASSERT_TRUE(state.IsValid());
    EXPECT_EQ(WriteToBytes(state), SideBySideFixture());
}

TEST(QMSplitViewState, ReadsTheHandWrittenBytes) {
    QMSplitViewState state;
    ReadFromBytes(SideBySideFixture(), state);
    EXPECT_EQ(state.GetReadError(), "");
    // The plain numbers pin the stored values behind the named constants: 2 is side by side, 1 the
    // script, 3 the index cards.
    EXPECT_EQ(state, QMSplitViewState(300, 2, 1, 3, 2, 0, 3));
}

TEST(QMSplitViewState, OnePaneWithPanelOneActivePacksAs0x10) {
    // A state made by FromPanes writes zeros where the constructor's state has the tag and
    // version, hence the eight leading zero bytes. In 0x10 the high digit is the active panel, 1,
    // and the low digit the split type, 0.
    const QMSplitViewState state = QMSplitViewState::FromPanes(0, 0, 1, 0, 1, 2, 0);
    EXPECT_EQ(WriteToBytes(state), std::string(8, '\0') + Int16Bytes(0) + std::string("\x00\x10", 2) +
                                       Int16Bytes(1) + Int16Bytes(0) + Int32Bytes(2) + Int32Bytes(0));
}

TEST(QMSplitViewState, RetiredPanelTypesAreReadAsSceneViews) {
    QMSplitViewState state;
    // Both panes are stored with type 4 and with modes 0 and 2. The modes have to change along
    // with the types, or a scene view would be left with another view's mode.
    ReadFromBytes(std::string("Splt") + Int32Bytes(1) + Int16Bytes(200) + std::string("\x00\x11", 2) +
                      Int16Bytes(4) + Int16Bytes(4) + Int32Bytes(0) + Int32Bytes(2),
                  state);
    EXPECT_EQ(state.GetPanelType(1), QMPanelTypes::kSceneView);
    EXPECT_EQ(state.GetPanelType(2), QMPanelTypes::kSceneView);
    EXPECT_EQ(state.GetDisplayMode(1), QMDisplayModes::kSceneView);
    EXPECT_EQ(state.GetDisplayMode(2), QMDisplayModes::kSceneView);
}

TEST(QMSplitViewState, NoBytesLeaveTheDefaultStateQuietly) {
    // Starts from a filled state, so that the return to the default can be seen.
    QMSplitViewState state(300, 2, 1, 3, 2, 0, 3);
    ReadFromBytes("", state);
    EXPECT_EQ(state.GetReadError(), "");
    EXPECT_EQ(state, QMSplitViewState());
}

TEST(QMSplitViewState, InvalidStatesWriteNothing) {
    // The last two entries have a negative splitter position and split type 3, which lies beyond
    // the known 0 to 2.
    const QMSplitViewState states[] = {
        QMSplitViewState(),                   // panel 1 of no type
        QMSplitViewState(0, 2, 1, 3, 1, 0, 3),  // a second pane without a splitter position
        QMSplitViewState(200, 1, 1, 0, 1, 0, 0),  // split but no second pane
        QMSplitViewState(0, 0, 1, 0, 2, 0, 0),  // the missing pane active
        QMSplitViewState(-1, 0, 1, 0, 1, 0, 0),
        QMSplitViewState(0, 3, 1, 0, 1, 0, 0),
    };
    for (const QMSplitViewState& state : states) {
        EXPECT_FALSE(state.IsValid());
        // Writing nothing keeps the pair consistent: no bytes are read back as the default state
        // without an error.
        EXPECT_EQ(WriteToBytes(state), "");
    }
}

TEST(QMSplitViewState, BadBytesGiveAClearErrorAndTheDefaultState) {
    // A cut at 11 splits the two-byte field at offset 10. The second case changes 0x22 to 0x23,
    // which keeps panel 2 active but makes the split type 3. The third replaces the first panel
    // type.
    const std::string good = SideBySideFixture();
    const std::string cases[] = {
        good.substr(0, 11),  // ends inside the fields
        good.substr(0, 10) + std::string("\x00\x23", 2) + good.substr(12),  // split type 3
        good.substr(0, 12) + Int16Bytes(9) + good.substr(14),  // panel type 9
    };
    for (const std::string& bytes : cases) {
        // The state is filled beforehand, so a failed read that left some of the old or half-read
        // fields in place would show.
        QMSplitViewState state(300, 2, 1, 3, 2, 0, 3);
        ReadFromBytes(bytes, state);
        EXPECT_NE(state.GetReadError().find("window arrangement"), std::string::npos) << state.GetReadError();
        EXPECT_EQ(state, QMSplitViewState());
    }
}

QMPaneKind Kind(int16_t type, int32_t mode) { return QMPaneKind{type, mode}; }

TEST(QMSplitLayout, SplitVerticallyPutsASecondLookBesideTheFirstAndFocusesIt) {
    QMSplitLayout layout(800, 600);
    // A new layout shows the page view, so this is a real change; DoCommand answers true only when
    // something changed.
    ASSERT_TRUE(layout.DoCommand(kNormalView));
    EXPECT_TRUE(layout.DoCommand(QMCommandIDs::kSplitVertically));
    EXPECT_EQ(layout.GetSplitType(), QMSplitTypes::kSideBySide);
    EXPECT_EQ(layout.GetPane(2), Kind(1, QMDisplayModes::kNormalView));
    EXPECT_EQ(layout.GetActivePane(), 2);
    // A new split is halved: 400 of the 800 width here, and 300 of the 600 height once the panes
    // are stacked below.
    EXPECT_EQ(layout.GetSplitterPosition(), 400);
    EXPECT_TRUE(layout.UpdateCommand(QMCommandIDs::kSplitVertically).checked);
    // Split Horizontally on side-by-side panes stacks the same two panes.
    ASSERT_TRUE(layout.DoCommand(QMCommandIDs::kCardsWithScript));
    // The cards went to pane 2 because view commands act on the active pane, so pane 1 must still
    // hold the normal view after restacking.
    EXPECT_TRUE(layout.DoCommand(QMCommandIDs::kSplitHorizontally));
    EXPECT_EQ(layout.GetSplitType(), QMSplitTypes::kStacked);
    EXPECT_EQ(layout.GetPane(1), Kind(1, QMDisplayModes::kNormalView));
    EXPECT_EQ(layout.GetPane(2), Kind(3, QMDisplayModes::kCardsWithScript));
    EXPECT_EQ(layout.GetSplitterPosition(), 300);
    // The panes are stacked already, so repeating the command changes nothing.
    EXPECT_FALSE(layout.DoCommand(QMCommandIDs::kSplitHorizontally));
}

TEST(QMSplitLayout, SwapTradesPlacesAndUnsplitKeepsTheActivePanesKind) {
    QMSplitLayout layout(800, 600);
    // Swapping needs two panes, so a single one leaves the command disabled and without effect.
    EXPECT_FALSE(layout.UpdateCommand(QMCommandIDs::kSwapPanels).enabled);
    EXPECT_FALSE(layout.DoCommand(QMCommandIDs::kSwapPanels));
    layout.DoCommand(QMCommandIDs::kSplitHorizontally);
    layout.DoCommand(QMCommandIDs::kSceneView);  // pane 2
    // The focus travels with the pane: the scene view was active as pane 2 and is still active as
    // pane 1.
    EXPECT_TRUE(layout.DoCommand(QMCommandIDs::kSwapPanels));
    EXPECT_EQ(layout.GetPane(1), Kind(5, 5));
    EXPECT_EQ(layout.GetPane(2), Kind(1, 0));
    EXPECT_EQ(layout.GetActivePane(), 1);
    layout.SwitchPane();  // the script pane, now pane 2
    // The kept pane moves into the first place, so the script from pane 2 becomes pane 1 and the
    // scene view is lost.
    EXPECT_TRUE(layout.DoCommand(QMCommandIDs::kUnsplit));
    EXPECT_FALSE(layout.IsSplit());
    EXPECT_EQ(layout.GetPane(1), Kind(1, 0));
    EXPECT_EQ(layout.GetPane(2).panelType, QMPanelTypes::kNone);
    EXPECT_EQ(layout.GetActivePane(), 1);
}

TEST(QMSplitLayout, AViewModeThatIsShownAlreadyChangesNothing) {
    QMSplitLayout layout(800, 600);
    EXPECT_TRUE(layout.UpdateCommand(kPageView).checked);
    EXPECT_FALSE(layout.DoCommand(kPageView));
    // An ID that is no view or split command is reported as unknown, not just disabled.
    EXPECT_FALSE(layout.UpdateCommand(12345).known);
}

TEST(QMSplitLayout, ReadOnlyCollaborationAndLockedPagesDisableCommands) {
    const int32_t all[] = {kPageView,
                           kSpeedView,
                           kNormalView,
                           QMCommandIDs::kCardsWithSummaries,
                           QMCommandIDs::kCardsWithScript,
                           QMCommandIDs::kSceneView,
                           QMCommandIDs::kSplitVertically,
                           QMCommandIDs::kSplitHorizontally,
                           QMCommandIDs::kUnsplit,
                           QMCommandIDs::kSwapPanels};
    QMSplitLayout layout(800, 600);
    // Locked pages rule out the speed view alone of the two checked here; the normal view stays
    // available.
    layout.SetHasLockedPages(true);
    EXPECT_FALSE(layout.UpdateCommand(kSpeedView).enabled);
    EXPECT_FALSE(layout.DoCommand(kSpeedView));
    EXPECT_TRUE(layout.UpdateCommand(kNormalView).enabled);
    layout.SetHasLockedPages(false);
    layout.SetCollaborating(true);
    for (int32_t id : all) EXPECT_FALSE(layout.UpdateCommand(id).enabled) << id;
    // Switched off first, so that the read-only state alone accounts for what is disabled next.
    layout.SetCollaborating(false);
    QMSplitViewState stored(250, 1, 1, 5, 2, 1, 5);
    // The read-only mark travels with the state into the layout. Applying such a state still
    // works; it is the later commands that are refused.
    stored.SetReadOnly(true);
    ASSERT_TRUE(layout.Apply(stored));
    for (int32_t id : all) EXPECT_FALSE(layout.UpdateCommand(id).enabled) << id;
    // The layout is split at this point, so only the read-only mark can make Unsplit fail.
    EXPECT_FALSE(layout.DoCommand(QMCommandIDs::kUnsplit));
}

TEST(QMSplitLayout, TheArrangementGoesToTheDocumentAndComesBack) {
    QMSplitLayout layout(800, 600);
    const QMSplitViewState one = layout.ToState();
    EXPECT_TRUE(one.IsValid());
    EXPECT_EQ(one.GetPanelType(2), 0);
    EXPECT_EQ(one.GetSplitType(), 0);
    EXPECT_EQ(one.GetActivePanel(), 1);
    layout.DoCommand(QMCommandIDs::kSplitVertically);
    layout.DoCommand(QMCommandIDs::kCardsWithSummaries);
    // 333 differs from the middle, 400, so a position that was lost and worked out again would be
    // noticed.
    layout.SetSplitterPosition(333);
    std::string bytes = WriteToBytes(layout.ToState());
    QMSplitViewState read;
    ReadFromBytes(bytes, read);
    // The window has another size on purpose: the stored 333 must come back as it is, neither
    // scaled nor reset to the middle, 500.
    QMSplitLayout reopened(1000, 700);
    ASSERT_TRUE(reopened.Apply(read));
    EXPECT_EQ(reopened.GetSplitType(), QMSplitTypes::kSideBySide);
    EXPECT_EQ(reopened.GetPane(2), Kind(3, 3));
    EXPECT_EQ(reopened.GetActivePane(), 2);
    EXPECT_EQ(reopened.GetSplitterPosition(), 333);
    // The default state is invalid, so it is refused, and the arrangement on show stays as it was.
    EXPECT_FALSE(reopened.Apply(QMSplitViewState()));
    EXPECT_EQ(reopened.GetSplitterPosition(), 333);
}

}  // namespace

namespace {

// A menu item that only remembers what it was told. Both flags start false, so a true one must
// have been set by the command.
struct ItemState : QMCommandUIObjectImp {
    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
    void Enable(bool on) override { enabled = on; }
    void SetCheck(bool on) override { checked = on; }
    bool enabled = false;
    bool checked = false;
};

}  // namespace

TEST(QMSplitViewCommandFactory, TheCommandsChangeTheArrangementAndShowItsState) {
    QMSplitLayout layout(800, 600);
    EXPECT_TRUE(QMSplitViewCommandFactory::CreateCommand(12345, layout).IsEmpty());
    // The command acts on the layout it was created with, so that layout must outlive it.
    const QMCommand split = QMSplitViewCommandFactory::CreateCommand(QMCommandIDs::kSplitHorizontally, layout);
    ASSERT_FALSE(split.IsEmpty());
    EXPECT_TRUE(split.Execute());
    EXPECT_EQ(layout.GetSplitType(), QMSplitTypes::kStacked);
    EXPECT_FALSE(split.Execute());  // already stacked: nothing to lay out again
    auto item = std::make_shared<ItemState>();
    // The test keeps its own pointer to the item, to read the flags back after the command has set
    // them.
    QMCommandUIObject menuItem(item);
    EXPECT_TRUE(
        QMSplitViewCommandFactory::CreateCommand(QMCommandIDs::kSplitHorizontally, layout).UpdateCommandUI(menuItem));
    EXPECT_TRUE(item->enabled);
    EXPECT_TRUE(item->checked);
    layout.SetCollaborating(true);
    // The answer says that the command dealt with the item, not that it is available: it is true
    // here although the item ends up disabled.
    EXPECT_TRUE(QMSplitViewCommandFactory::CreateCommand(QMCommandIDs::kSwapPanels, layout).UpdateCommandUI(menuItem));
    EXPECT_FALSE(item->enabled);
    // Running a disabled command directly, past the menu, is refused too, and the panes stay
    // split.
    EXPECT_FALSE(QMSplitViewCommandFactory::CreateCommand(QMCommandIDs::kUnsplit, layout).Execute());
    EXPECT_TRUE(layout.IsSplit());
}
