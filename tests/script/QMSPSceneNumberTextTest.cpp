/*
 * Checks scene numbering on a whole script text: headings get numbers in order, text inside a
 * scene answers its heading's number, and text before the first heading answers an empty one.
 */
#include "QMSPSceneNumberText.h"

#include <gtest/gtest.h>

#include "QMRangeSpec.h"
#include "ScriptTestSupport.h"

namespace {

std::vector<std::string> HeadingNumbers(ScriptFixture& f) {
    std::vector<std::string> numbers;
    // Steps from paragraph to paragraph and takes those of type 3, the type the tests number.
    for (int32_t offset = 0; offset < f.base->Length(); offset = f.Text().GetParagraphRange(offset).GetEnd())
        if (f.Text().GetTypeCodeAt(offset) == 3)
            numbers.push_back(f.Text().GetTextData().GetSceneNumberMgr().GetSceneNumberAt(offset));
    return numbers;
}

}  // namespace

TEST(QMSPSceneNumberText, TheScriptsHeadingsAreNumberedAndKeepTheirNumbersThroughEdits) {
    ScriptFixture f("Title\rINT. A\rwalks\rEXT. B\rINT. C\r", {4, 3, 4, 3, 3});
    QMSceneNumberMgr& numbers = f.Text().GetTextData().GetSceneNumberMgr();
    numbers.NumberScenes(3, QMKeepNumbers::kNo, "1", 0);
    EXPECT_EQ(HeadingNumbers(f), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(numbers.GetSceneNumberAt(15), "1");  // in the action of scene 1
    EXPECT_EQ(numbers.GetSceneNumberAt(2), "");

    // A new scene typed before EXT. B keeps the numbers after it.
    const int32_t at = f.Find("EXT. B");
    f.Text().InsertText("INT. NEW\r", QMRangeSpec(at, at));
    // The typed paragraph must be made a heading before numbering, or it would be passed over.
    // Keeping the others then leaves 1A for it, between 1 and 2.
    f.base->SetParagraphStyle(QMStyleSheetID::QMStyleSheetIDWithValues(3, 3, true), at);
    numbers.NumberScenes(3, QMKeepNumbers::kYes, "1", 0);
    EXPECT_EQ(HeadingNumbers(f), (std::vector<std::string>{"1", "1A", "2", "3"}));
}

TEST(QMSPSceneNumberText, KeepingNumbersInAnUnnumberedScriptStartsWithTheStartText) {
    ScriptFixture f("Title\rINT. A\rEXT. B\r", {4, 3, 3});
    f.Text().GetTextData().GetSceneNumberMgr().NumberScenes(3, QMKeepNumbers::kYes, "A1", 0);
    // With no number to keep, counting goes on from the digits of the start text.
    EXPECT_EQ(HeadingNumbers(f), (std::vector<std::string>{"A1", "A2"}));
}
