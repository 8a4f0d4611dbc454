/*
 * Checks single elements and lists of them: how a name decides the type, how the type decides the
 * next element on Tab, and how both are stored and looked up. Elements and lists cache derived
 * answers such as the type code, the pagination code and the positions of standard elements, so
 * several tests read a value, change its source and read it again. The stream tests build the
 * expected bytes by hand and also feed back damaged ones.
 */
#include "QMElement.h"

#include <gtest/gtest.h>

#include <tuple>

#include "QMElementList.h"
#include "QMException.h"
#include "QMStyleSheetID.h"
#include "StreamBytes.h"

namespace {

QMElement Named(const std::string& name) {
    QMElement element;
    element.SetName(name);
    return element;
}

using Shift = QMShiftKey;
using Fill = QMParagraphFill;

// One Tab press: the state of the Shift key, whether the paragraph has text, and the type code
// expected for the next element.
struct TabCase {
    const char* name;
    Shift shift;
    Fill fill;
    int32_t next;
};

}  // namespace

TEST(QMElementType, EachCodeHasOneTypeObject) {
    for (int32_t code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
        EXPECT_EQ(QMElementType::ForCode(code).GetTypeCode(), code);
        // The addresses are compared, so a fresh object for each call would fail even with the
        // right code.
        EXPECT_EQ(&QMElementType::ForCode(code), &QMElementType::ForCode(code));
    }
    // Codes outside the known set, including the gap at 11, fall back to the type with code 0 and
    // do not throw.
    for (int32_t code : {-1, 11, 13}) EXPECT_EQ(QMElementType::ForCode(code).GetTypeCode(), 0);
}

TEST(QMElement, TabRules) {
    // Both inputs can matter: Character with Shift up leads to 6 when it has text but to 8 when it
    // is empty. Insert is not a standard name, so it has the general type 1 and leads to 1 again.
    const TabCase cases[] = {
        {"Action", Shift::kUp, Fill::kEmpty, 5},           {"Action", Shift::kDown, Fill::kEmpty, 3},
        {"Action", Shift::kUp, Fill::kHasText, 4},         {"Action", Shift::kDown, Fill::kHasText, 4},
        {"Scene Heading", Shift::kUp, Fill::kHasText, 4},  {"Scene Heading", Shift::kDown, Fill::kEmpty, 8},
        {"Character", Shift::kUp, Fill::kHasText, 6},      {"Character", Shift::kUp, Fill::kEmpty, 8},
        {"Character", Shift::kDown, Fill::kEmpty, 4},      {"Parenthetical", Shift::kDown, Fill::kEmpty, 7},
        {"Dialogue", Shift::kUp, Fill::kHasText, 6},       {"Transition", Shift::kUp, Fill::kEmpty, 3},
        {"Transition", Shift::kDown, Fill::kEmpty, 5},     {"General", Shift::kUp, Fill::kEmpty, 2},
        {"Shot", Shift::kDown, Fill::kEmpty, 9},           {"Act", Shift::kUp, Fill::kEmpty, 10},
        {"Cast List", Shift::kUp, Fill::kEmpty, 12},       {"Insert", Shift::kUp, Fill::kEmpty, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Named(c.name).GetNextType(c.shift, c.fill), c.next);
    }
}

TEST(QMElement, TypeFollowsTheExactNameAndItsChanges) {
    // The small h is enough to miss the standard name, so the element gets type 1 yet shows its
    // own name unchanged.
    QMElement odd = Named("Scene heading");
    EXPECT_EQ(odd.GetTypeCode(), 1);
    EXPECT_EQ(odd.GetDisplayName(), "Scene heading");
    EXPECT_EQ(Named("Scene Heading").GetTypeCode(), 3);
    EXPECT_EQ(QMElement().GetTypeCode(), 1);
    // A null element gives 0, which keeps it apart from an unnamed element, whose code is 1.
    EXPECT_EQ(QMElement::GetTypeCode(nullptr), 0);
    odd.SetName("Scene Heading");  // the cached type goes with the old name
    EXPECT_EQ(odd.GetTypeCode(), 3);
    EXPECT_EQ(Named("Shot").GetDisplayName(), "Shot");
    EXPECT_EQ(Named("Insert").GetStyleLabel(), "INSERT");
}

TEST(QMElement, NamesDifferingInCaseAreEqual) {
    QMElement a = Named("Scene Heading");
    QMElement b = Named("SCENE HEADING");
    b.SetTabKey("Action");  // takes no part
    EXPECT_TRUE(a == b);
    // Unlike the tab key, the shortcut is part of the comparison, so this one difference makes the
    // elements unequal.
    b.SetShortcut("1");
    EXPECT_FALSE(a == b);
}

// The paginate-as name wins when it is exactly a standard name; otherwise the element's own type
// is used. Dialogue with Action gives 4, while an empty or unknown name leaves it at 7. Case
// counts here too: Insert with a lower-case action stays at 1.
TEST(QMElement, PaginateAsResolution) {
    struct Case {
        const char* name;
        const char* paginateAs;
        int32_t code;
    } cases[] = {
        {"Dialogue", "", 7},          {"Dialogue", "Action", 4},  {"Dialogue", "Whatever", 7},
        {"Insert", "Shot", 9},        {"Insert", "", 1},          {"Insert", "action", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.paginateAs);
        QMElement element = Named(c.name);
        element.SetPaginateAs(c.paginateAs);
        EXPECT_EQ(element.GetPaginateAsCode(), c.code);
    }
    QMElement changed = Named("Dialogue");
    // This first read fills the cache; without it the next check would not show that the setter
    // clears the old answer.
    EXPECT_EQ(changed.GetPaginateAsCode(), 7);
    changed.SetPaginateAs("Character");  // drops the cached answer
    EXPECT_EQ(changed.GetPaginateAsCode(), 5);
}

TEST(QMElement, RecordBytesAreTheSevenItemsInOrder) {
    QMElement element = Named("Action");
    element.GetFontSpec() = QMFontSpec("Courier", 12, 0, QMColor(0, 0, 0), QMColor(65535, 65535, 65535), 0, 0);
    element.GetParagraphSpec() = QMParagraphSpec::QMParagraphSpecWithValues(
        QMStyleSheetID::QMStyleSheetIDWithValues(4, 4, true), 0, 108, 540, 12, 0, 0, false, 0);
    element.SetReturnKey("Action");
    element.SetShortcut("2");
    element.SetTabKey("dummy");  // written as the type's default

    // The font is its name, size and style, three channels of text colour, three of background
    // colour, and two more numbers.
    const std::string font = StringBytes("Courier") + Int32Bytes(12) + Int32Bytes(0) + Int32Bytes(0) +
                             Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(65535) + Int32Bytes(65535) +
                             Int32Bytes(65535) + Int32Bytes(0) + Int32Bytes(0);
    const std::string id = Int32Bytes(4) + Int32Bytes(4) + BoolBytes(true);
    // The style id is a record with its own length inside the paragraph. The boolean comes before
    // the last two numbers here, although it is the second to last argument above.
    const std::string paragraph = RecordBytes(id) + Int32Bytes(0) + Int32Bytes(108) + Int32Bytes(540) +
                                  Int32Bytes(12) + Int32Bytes(0) + BoolBytes(false) + Int32Bytes(0) + Int32Bytes(0);
    const std::string expected = StringBytes("Action") + RecordBytes(font) + RecordBytes(paragraph) +
                                 StringBytes("Action") + StringBytes("") + StringBytes("2") + StringBytes("Character");
    EXPECT_EQ(WriteToBytes(element), expected);
    // Writing also changes the element in memory: the placeholder is replaced by the default for
    // an Action, so a later read sees the same key as the stream.
    EXPECT_EQ(element.GetTabKey(), "Character");

    QMElement read;
    ReadFromBytes(expected, read);
    EXPECT_TRUE(read == element);
    EXPECT_EQ(read.GetTypeCode(), 4);
}

// The placeholder is matched by exact case, so the capital form is kept as an ordinary key. A copy
// starts with an empty tab key, and writing fills that in as well, here with the default for
// Dialogue.
TEST(QMElement, TabKeyDummyOnlyInLowerCaseAndNotCopied) {
    QMElement element = Named("Dialogue");
    element.SetTabKey("DUMMY");
    WriteToBytes(element);
    EXPECT_EQ(element.GetTabKey(), "DUMMY");
    QMElement copy(element);
    EXPECT_EQ(copy.GetTabKey(), "");
    WriteToBytes(copy);
    EXPECT_EQ(copy.GetTabKey(), "Parenthetical");
}

TEST(QMElementList, StreamsOutAndInEqualInOrder) {
    QMElementList list;
    for (const char* name : {"Scene Heading", "Action", "Character", "Insert"}) list.Append(Named(name));
    list.At(3).SetPaginateAs("Shot");
    list.At(2).SetShortcut("3");

    QMElementList read;
    ReadFromBytes(WriteToBytes(list), read);
    ASSERT_EQ(read.GetCount(), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(read.At(i) == list.At(i)) << i;
    // The returned pointer has to lead into the list just read, not into the one that was written.
    EXPECT_EQ(read.GetCharacterElement(), &read.At(2));
}

TEST(QMElementList, DamagedRecordsFailWithCorruptedFile) {
    QMElementList list;
    list.Append(Named("Action"));
    const std::string bytes = WriteToBytes(list);

    QMElementList truncated;
    // Three bytes less cut the last item of the only record short, so the read has to stop in the
    // middle of it.
    EXPECT_THROW(ReadFromBytes(bytes.substr(0, bytes.size() - 3), truncated), QMException);
    // A count no data could hold is refused before anything is reserved.
    QMElementList huge;
    EXPECT_THROW(ReadFromBytes(Int32Bytes(0x7FFFFFFF) + bytes.substr(4), huge), QMException);
    try {
        // The count says 1000 where one record follows. This time the message is checked as well
        // as the exception type.
        ReadFromBytes(Int32Bytes(1000) + bytes.substr(4), huge);
        FAIL();
    } catch (const QMException& e) {
        EXPECT_NE(std::string(e.what()).find("Corrupted"), std::string::npos) << e.what();
    }
}

TEST(QMElementList, LookupsAndCachedStandardPositionsFollowChanges) {
    QMElementList list;
    list.Append(Named("Action"));
    list.Append(Named("Cast List"));
    list.At(1).SetShortcut("c");
    // Asking now puts the position of Action into the cache, which the insertion below has to
    // correct.
    EXPECT_EQ(list.GetActionElement(), &list.At(0));
    EXPECT_EQ(list.GetDialogueElement(), nullptr);

    list.Insert(0, Named("Dialogue"));  // the cached Action position moves
    EXPECT_EQ(list.GetActionElement()->GetName(), "Action");
    EXPECT_EQ(list.GetDialogueElement(), &list.At(0));
    // After the insertion Action is at index 1. Renaming it through the returned reference,
    // without any call on the list, must still be noticed by the next lookup.
    list.At(1).SetName("Transition");
    EXPECT_EQ(list.GetActionElement(), nullptr);
    list.Remove(0);
    EXPECT_EQ(list.GetDialogueElement(), nullptr);

    // With Dialogue removed, the renamed Transition is at 0 and Cast List at 1.
    EXPECT_EQ(list.FindByDisplayName("Cast List"), &list.At(1));
    // Finding by shortcut respects case, but the test for a free shortcut does not: c is taken, so
    // C is refused although no element is found under it.
    EXPECT_EQ(list.FindByShortcut("C"), nullptr);
    EXPECT_FALSE(list.IsShortcutFree("C"));
    EXPECT_FALSE(list.IsShortcutFree(""));  // the Transition has none
    EXPECT_EQ(list.IndexOf(&list.At(1)), 1);
    QMElement other = list.At(1);
    // The index goes by address, not by equality, so a copy with the same contents is not in the
    // list.
    EXPECT_EQ(list.IndexOf(&other), -1);
}

// A paragraph's element is found by its paragraph style alone: its
// character style and consistency may differ, and a derived (negative)
// paragraph style id names the same style.
TEST(QMElementList, FindByParagraphStyleMatchesTheParagraphStyleOnly) {
    QMElementList list;
    // Insert shares paragraph style 7 with Dialogue and differs in the first number only, which
    // makes the order of the list decide between them.
    for (auto [name, style, paragraphStyle] : {std::tuple{"Action", 4, 4}, {"Dialogue", 7, 7}, {"Insert", 9, 7}}) {
        QMElement element = Named(name);
        element.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID::QMStyleSheetIDWithValues(style, paragraphStyle, true));
        list.Append(element);
    }
    const QMStyleSheetID derived = QMStyleSheetID::QMStyleSheetIDWithValues(30, -7, false);
    // The lookup by whole id finds nothing, because no element was given these exact values.
    EXPECT_EQ(list.FindByStyleSheetID(derived), nullptr);
    EXPECT_EQ(list.FindByParagraphStyle(derived), &list.At(1));  // the first of the two with style 7
    EXPECT_EQ(list.FindByParagraphStyle(QMStyleSheetID::QMStyleSheetIDWithValues(4, 4, true)), &list.At(0));
    // Insert has 9 as the first number of its id, but its paragraph style is 7, so a search for
    // paragraph style 9 must not return it.
    EXPECT_EQ(list.FindByParagraphStyle(QMStyleSheetID::QMStyleSheetIDWithValues(9, 9, true)), nullptr);
}
