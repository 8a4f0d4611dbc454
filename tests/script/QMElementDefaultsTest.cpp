/*
 * Checks two sources of ready-made elements: the shared default element, which has to be built
 * before it can be read, and the nine standard elements that are appended to a list. The default
 * element depends on process-wide state, so its test clears that state at both ends and follows a
 * fixed order of reader, refresh and build. The standard elements are compared row by row with one
 * table, once with digit shortcuts and once with function keys.
 */
#include "QMElementDefaults.h"

#include <gtest/gtest.h>

#include "QMException.h"
#include "QMElementList.h"
#include "QMExitHandlers.h"

TEST(QMElementDefaults, DefaultElementTakesTheCachedColours) {
    // Start from a process with nothing built, whatever ran before.
    QMExitHandlers::RunAll();
    EXPECT_THROW(QMDefaultElement(), QMException);
    // Red is the lowest byte of these values, so 0x0000FF is pure red and 0xFFFF00 is green plus
    // blue. Each 8-bit channel is widened to 16 bits: 255 becomes the 65535 expected below.
    QMColor::SetSystemColorReader([](QMSystemColorKind kind) -> QMColorRef {
        return kind == QMSystemColorKind::kWindowText ? 0x0000FF : 0xFFFF00;  // red text on cyan
    });
    QMColor::RefreshSystemColors();
    QMBuildDefaultElement();

    const QMElement& element = QMDefaultElement();
    EXPECT_EQ(element.GetName(), "");
    EXPECT_EQ(element.GetFontSpec().GetName(), "Courier Quillmate");
    EXPECT_EQ(element.GetFontSpec().GetSize(), 12);
    EXPECT_EQ(element.GetFontSpec().GetTextColor(), QMColor(65535, 0, 0));
    EXPECT_EQ(element.GetFontSpec().GetBackgroundColor(), QMColor(0, 65535, 65535));
    EXPECT_EQ(element.GetTypeCode(), 1);

    QMExitHandlers::RunAll();
    EXPECT_THROW(QMDefaultElement(), QMException);
    // The reader is shared by the whole process, so it is removed and the colours read again;
    // otherwise later tests would see red on cyan.
    QMColor::SetSystemColorReader(nullptr);
    QMColor::RefreshSystemColors();
}

namespace {

struct StandardCase {
    const char* name;
    int32_t left;
    int32_t right;
    int32_t spaceBefore;
    int32_t style;
    const char* returnTo;
    int32_t paginateAs;
    const char* digit;
    const char* functionKey;
};

// Row order matters, since the tests match rows to list positions. Shot paginates as 3, the code
// of Scene Heading, and Cast List as 4, the code of Action.
constexpr StandardCase kStandard[] = {
    {"General", 108, 540, 0, 0, "General", 2, "0", "F8"},
    {"Scene Heading", 108, 540, 2, 0x8000, "Action", 3, "1", "F1"},
    {"Action", 108, 540, 1, 0, "Action", 4, "2", "F2"},
    {"Character", 252, 522, 1, 0x8000, "Dialogue", 5, "3", "F3"},
    {"Parenthetical", 216, 396, 0, 0, "Dialogue", 6, "4", "F4"},
    {"Dialogue", 180, 432, 0, 0, "Action", 7, "5", "F5"},
    {"Transition", 396, 511, 1, 0x8000, "Scene Heading", 8, "6", "F6"},
    {"Shot", 108, 540, 1, 0x8000, "Action", 3, "7", "F7"},
    {"Cast List", 108, 540, 0, 0x8000, "Action", 4, "8", "F9"},
};

}  // namespace

TEST(QMElementDefaults, StandardElementsSitAtTheIndustryIndents) {
    QMElementList list;
    list.Append(QMElement());
    InstallStandardElements(list, QMElementShortcuts::kDigits);
    ASSERT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list.At(0).GetName(), "");  // what the list held stays, first
    for (int32_t i = 0; i < 9; ++i) {
        const StandardCase& c = kStandard[i];
        // The element appended beforehand takes index 0, so row i sits at i + 1.
        const QMElement& e = list.At(i + 1);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e.GetName(), c.name);
        EXPECT_EQ(e.GetParagraphSpec().GetLeftIndent(), c.left);
        EXPECT_EQ(e.GetParagraphSpec().GetRightIndent(), c.right);
        EXPECT_EQ(e.GetParagraphSpec().GetFirstIndent(), 0);
        EXPECT_EQ(e.GetParagraphSpec().GetSpaceBefore(), c.spaceBefore);
        EXPECT_EQ(e.GetFontSpec().GetName(), "Courier Quillmate");
        EXPECT_EQ(e.GetFontSpec().GetSize(), 12);
        EXPECT_EQ(e.GetFontSpec().GetStyle(), c.style);
        EXPECT_EQ(e.GetReturnKey(), c.returnTo);
        EXPECT_EQ(e.GetPaginateAsCode(), c.paginateAs);
        EXPECT_EQ(e.GetShortcut(), c.digit);
    }
    EXPECT_EQ(list.GetCharacterElement(), &list.At(4));
}

TEST(QMElementDefaults, FunctionKeyShortcutsNameTheKeys) {
    QMElementList list;
    InstallStandardElements(list, QMElementShortcuts::kFunctionKeys);
    // This list started empty, so rows and positions agree without an offset.
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(list.At(i).GetShortcut(), kStandard[i].functionKey) << kStandard[i].name;
}
