/*
 * Exercises the numbering of scene headings and the texts that paragraphs carry, such as numbers
 * and summaries. A test binds a fake text to a manager, lets the manager work on it, and reads the
 * result back from the text or through the manager. NumberScenes needs the text bound first and
 * starts from the offset it is given. Paragraphs in the fake text are ten characters long, so
 * offset 25 lies in the third one. The last tests need no text: they check the manager's own
 * record and its font.
 */
#include "QMSceneNumberMgr.h"

#include <gtest/gtest.h>

#include <set>

#include "FakeSceneNumberText.h"
#include "QMFontMappingMgr.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMObserver.h"
#include "StreamBytes.h"

namespace {

// The numbering is asked to number kHeading; a kAction paragraph gets no number and reads back as
// "-".
constexpr int32_t kHeading = 3;
constexpr int32_t kAction = 4;
using P = FakeSceneNumberText::Paragraph;
using Numbers = std::vector<std::string>;

// One text before and after numbering. The expected list has an entry for each paragraph, not for
// each scene, and startText counts only for headings that no number comes before.
struct NumberingCase {
    const char* what;
    std::vector<P> paragraphs;
    QMKeepNumbers keep;
    const char* startText;
    Numbers expected;
};

}  // namespace

TEST(QMSceneNumberMgr, NumbersTheScenesFromTheStart) {
    const auto keep = QMKeepNumbers::kYes;
    const auto renumber = QMKeepNumbers::kNo;
    // A number just given serves as the previous one for the next heading. In "two between 5 and
    // 6" the first open heading gets 5A from 5 and 6, and the second gets 5B from 5A and 6.
    // Without keep, the numbers already there have no influence.
    const NumberingCase cases[] = {
        {"start 1", {{kHeading}, {kAction}, {kHeading}, {kHeading}}, renumber, "1", {"1", "-", "2", "3"}},
        {"start A1", {{kHeading}, {kHeading, "7"}}, renumber, "A1", {"A1", "A2"}},
        {"old numbers go", {{kHeading, "9"}, {kHeading, "4A"}}, renumber, "1", {"1", "2"}},
        {"between kept 5 and 6", {{kHeading, "5"}, {kHeading}, {kHeading, "6"}}, keep, "1", {"5", "5A", "6"}},
        {"two between 5 and 6", {{kHeading, "5"}, {kHeading}, {kHeading}, {kHeading, "6"}}, keep, "1",
         {"5", "5A", "5B", "6"}},
        {"between 5A and 6", {{kHeading, "5"}, {kHeading, "5A"}, {kHeading}, {kHeading, "6"}}, keep, "1",
         {"5", "5A", "5B", "6"}},
        {"between 5 and 5A", {{kHeading, "5"}, {kHeading}, {kHeading, "5A"}}, keep, "1", {"5", "5aA", "5A"}},
        {"between 5A and 5B", {{kHeading, "5A"}, {kHeading}, {kHeading, "5B"}}, keep, "1", {"5A", "5AA", "5B"}},
        {"between 5AA and 5B", {{kHeading, "5AA"}, {kHeading}, {kHeading, "5B"}}, keep, "1", {"5AA", "5AB", "5B"}},
        {"between 5A and 5AA", {{kHeading, "5A"}, {kHeading}, {kHeading, "5AA"}}, keep, "1", {"5A", "5AaA", "5AA"}},
        {"between 5Z and 6", {{kHeading, "5Z"}, {kHeading}, {kHeading, "6"}}, keep, "1", {"5Z", "5ZA", "6"}},
        {"after 12", {{kHeading, "12"}, {kHeading}}, keep, "1", {"12", "13"}},
        {"after 12A", {{kHeading, "12A"}, {kHeading}}, keep, "1", {"12A", "12A1"}},
        {"none kept, heading first", {{kHeading}, {kHeading}, {kHeading}}, keep, "1", {"1", "2", "3"}},
        {"none kept, action first", {{kAction}, {kHeading}, {kHeading}}, keep, "A1", {"-", "A1", "A2"}},
        {"start text only before any number", {{kAction}, {kHeading}, {kHeading, "4"}, {kHeading}}, keep, "A1",
         {"-", "A1", "4", "5"}},
    };
    for (const NumberingCase& c : cases) {
        FakeSceneNumberText text(c.paragraphs);
        QMSceneNumberMgr mgr;
        mgr.BindText(&text);
        mgr.NumberScenes(kHeading, c.keep, c.startText, 0);
        EXPECT_EQ(text.Numbers(), c.expected) << c.what;
    }
}

// Letters past Z never wrap round to numbers that belong between earlier
// letters: the scene put after 5Z (or after 5BZ) and the one put between 5A
// and 5B (or between 5C and 5D) differ.
TEST(QMSceneNumberMgr, ScenesPutAfterZNeverTakeTheNumbersOfScenesBetweenEarlierLetters) {
    // An empty string is a scene still to be numbered. The gaps are chosen so that a suffix
    // wrapping past Z would produce a number that another gap needs.
    std::vector<std::string> kept = {"5", "5A", "", "5B", "5BZ", "", "5C", ""};
    for (char c = 'D'; c <= 'Z'; ++c) kept.push_back(std::string("5") + c);
    // With the 23 letters from D to Z this makes 8 + 23 + 2 = 33 scenes.
    kept.insert(kept.end(), {"", "6"});
    std::vector<P> paragraphs;
    // A null number makes a heading without one. The list is not changed from here on, so the
    // character pointers taken from it stay valid.
    for (const std::string& number : kept) paragraphs.push_back({kHeading, number.empty() ? nullptr : number.c_str()});
    FakeSceneNumberText text(paragraphs);
    QMSceneNumberMgr mgr;
    mgr.BindText(&text);
    mgr.NumberScenes(kHeading, QMKeepNumbers::kYes, "1", 0);
    const Numbers numbers = text.Numbers();
    EXPECT_EQ(numbers[2], "5AA");                   // between 5A and 5B
    EXPECT_EQ(numbers[5], "5BZA");                  // between 5BZ and 5C
    EXPECT_EQ(numbers[7], "5CA");                   // between 5C and 5D
    EXPECT_EQ(numbers[numbers.size() - 2], "5ZA");  // between 5Z and 6
    // A set drops duplicates, so equal sizes mean that all 33 numbers differ.
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size());
}

TEST(QMSceneNumberMgr, NumberingFromTheSelectionStartsAtItsScenesHeading) {
    FakeSceneNumberText text({{kHeading, "1"}, {kHeading, "2"}, {kAction}, {kHeading}});
    text.selectionStart = 25;  // in the action of scene 2
    QMSceneNumberMgr mgr;
    mgr.BindText(&text);
    // The numbering goes back from offset 25 to the heading at 10, which gets 7, and the last
    // heading gets 8. Scene 1 lies before the start and keeps its number, although old numbers are
    // not kept.
    mgr.NumberScenes(kHeading, QMKeepNumbers::kNo, "7", 25);
    EXPECT_EQ(text.Numbers(), (Numbers{"1", "7", "-", "8"}));
}

namespace {

struct SenderCounter : QMObserver {
    // The comparison adds 1 or 0, so notifications from other senders leave the count alone.
    void Notify(const QMNotification& n) override { heard += n.GetSender() == sender; }
    const void* sender = nullptr;
    int heard = 0;
};

}  // namespace

TEST(QMSceneNumberMgr, NumberingTellsTheTextsObservers) {
    FakeSceneNumberText text(std::vector<P>{P{kHeading}});
    SenderCounter observer;
    observer.sender = &text;
    QMNotificationCenter::Instance()->AddObserver(&observer, "Scene Numbers Changed");
    QMSceneNumberMgr mgr;
    mgr.BindText(&text);
    mgr.NumberScenes(kHeading, QMKeepNumbers::kNo, "1", 0);
    EXPECT_EQ(text.Numbers(), (Numbers{"1"}));
    // Clearing sends the second notification. The paragraph is still a heading, so it reads back
    // as an empty number and not as "-".
    mgr.ClearSceneNumbers();
    EXPECT_EQ(observer.heard, 2);
    EXPECT_EQ(text.Numbers(), (Numbers{""}));
    // The observer lives on the stack and has to leave the shared center before the test returns.
    // The checks above do not end the test when they fail, so this line is reached.
    QMNotificationCenter::Instance()->RemoveObserver(&observer, "");
}

TEST(QMSceneNumberMgr, SceneTextsAreFoundAndSet) {
    FakeSceneNumberText text({{kAction}, {kHeading, "12"}, {kAction}, {kHeading, ".5"}});
    QMSceneNumberMgr mgr;
    mgr.BindText(&text);
    // A dot at the end of the text looked for is ignored, so "12." finds "12". A dot at the start
    // counts: ".5" is found as itself, and "5" does not find it.
    EXPECT_EQ(mgr.FindParDataText(QMParDataKind::kSceneNumber, "12."), 10);
    EXPECT_EQ(mgr.FindParDataText(QMParDataKind::kSceneNumber, "12"), 10);
    EXPECT_EQ(mgr.FindParDataText(QMParDataKind::kSceneNumber, ".5"), 30);
    EXPECT_EQ(mgr.FindParDataText(QMParDataKind::kSceneNumber, "5"), -1);
    // Offset 5 lies in the action before the first heading and so belongs to no scene.
    EXPECT_EQ(mgr.GetSceneNumberAt(5), "");
    EXPECT_EQ(mgr.GetSceneNumberAt(25), "12");
    EXPECT_EQ(mgr.FindSceneHeadingAt(5), -1);

    // Setting an empty text where there was none adds no run; the two runs are the two scene
    // numbers.
    mgr.SetParDataText(QMParDataKind::kLabel, "", 0);
    EXPECT_EQ(text.GetRunCount(), 2);
    // Offset 25 is in the action of the scene whose heading is at 10, so this replaces that
    // heading's 12. The run count therefore rises by one only, for the summary.
    mgr.SetSceneNumberAt("3", 25);
    mgr.SetParDataText(QMParDataKind::kSummary, "Night falls", 0);
    EXPECT_EQ(text.GetRunCount(), 3);
    EXPECT_EQ(mgr.GetParDataText(QMParDataKind::kSummary, 4), "Night falls");
    EXPECT_EQ(mgr.GetSceneNumberAt(29), "3");
    EXPECT_TRUE(mgr.AnySceneHasText(QMParDataKind::kSummary));
    EXPECT_FALSE(mgr.AnySceneHasText(QMParDataKind::kBookmark));

    // Going back from 29 the first number met is the one at 10; the heading at 30 starts after the
    // offset.
    const QMParDataInfo back = mgr.GetParDataInfo(QMParDataKind::kSceneNumber, 29, QMDirection::kBackward);
    EXPECT_EQ(back.offset, 10);
    EXPECT_EQ(back.text, "3");
    // The search forward begins with the paragraph that holds the offset, so 11 still finds the
    // heading that starts at 10.
    EXPECT_EQ(mgr.GetParDataInfo(QMParDataKind::kSceneNumber, 11, QMDirection::kForward).offset, 10);
    // The summary sits on an action paragraph, so a search limited to headings does not find it.
    EXPECT_EQ(mgr.GetParDataInfo(QMParDataKind::kSummary, 5, QMDirection::kBackward, kHeading).offset, -1);
    // Only texts on action paragraphs are cleared, so the number on the heading stays.
    mgr.ClearParDataTexts(QMParDataKind::kSceneNumber, kAction);
    EXPECT_EQ(mgr.GetSceneNumberAt(29), "3");
}

TEST(QMSceneNumberMgr, TheRecordHoldsTheMarginOptions) {
    QMSceneNumberMgr mgr;
    const std::string font = StringBytes("Courier Quillmate") + Int32Bytes(12) + Int32Bytes(0) + Int32Bytes(0) +
                             Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(65535) + Int32Bytes(65535) +
                             Int32Bytes(65535) + Int32Bytes(0) + Int32Bytes(0);
    // A new manager shows numbers in both margins, at 54 and 531. The font goes in a record of its
    // own, ahead of the options.
    EXPECT_EQ(WriteToBytes(mgr), RecordBytes(font) + BoolBytes(true) + BoolBytes(true) + Int32Bytes(54) +
                                     Int32Bytes(531));

    QMSceneNumberMgr read;
    // The two flags differ here, so reading them in the wrong order would show, and both locations
    // differ from the defaults.
    ReadFromBytes(RecordBytes(font) + BoolBytes(false) + BoolBytes(true) + Int32Bytes(40) + Int32Bytes(500), read);
    EXPECT_FALSE(read.GetShowNumbersOnLeft());
    EXPECT_TRUE(read.GetShowNumbersOnRight());
    EXPECT_EQ(read.GetLeftLocation(), 40);
    EXPECT_EQ(read.GetRightLocation(), 500);
}

TEST(QMSceneNumberMgr, FontsAreSubstitutedWhenReadAndReplacedWhenMissing) {
    // The font mapping is one shared instance, in place while the record is read and destroyed
    // right after it.
    QMFontMappingMgr::SetInstance(new QMFontMappingMgr);
    QMSceneNumberMgr read;
    const std::string courier = StringBytes("Courier") + std::string(44, '\0');
    ReadFromBytes(RecordBytes(courier), read);
    EXPECT_EQ(read.GetFontSpec().GetName(), "Courier Quillmate");
    QMFontMappingMgr::DestroyInstance();

    QMSceneNumberMgr mgr;
    QMFontSpec font = mgr.GetFontSpec();
    font.SetName("Arial");
    mgr.SetFontSpec(font);
    EXPECT_EQ(mgr.GetFontSpec().GetName(), "Arial");
    // For a face that cannot be found only the name is replaced; the size asked for, 10, is kept.
    // Arial above has to count as present for its name to stay.
    font.SetName("No Such Face");
    font.SetSize(10);
    mgr.SetFontSpec(font);
    EXPECT_EQ(mgr.GetFontSpec().GetName(), "Courier Quillmate");
    EXPECT_EQ(mgr.GetFontSpec().GetSize(), 10);
}
