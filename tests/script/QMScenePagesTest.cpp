// A typed list of scenes becomes the page labels its scenes take, for
// printing scenes: ten scenes, one a page, named by their numbers or by
// their places in the script.

#include "QMScenePages.h"

#include <gtest/gtest.h>

#include "QMParDataObject.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "ScriptTestSupport.h"

namespace {

// Ten one-line scenes, each on a page of its own: scene n on page n.
struct TenScenes {
    TenScenes() : f(Text(), Styles()) {
        for (int32_t scene = 0; scene < 10; ++scene) f.base->pageStarts.push_back(scene * 2);
        f.script->RefreshSceneList();
    }
    static std::string Text() {
        std::string text;
        for (int32_t scene = 0; scene < 10; ++scene) text += std::string(1, char('A' + scene)) + "\r";
        return text.substr(0, text.size() - 1);
    }
    static std::vector<int32_t> Styles() { return std::vector<int32_t>(10, 3); }
    void Number(int32_t scene, const std::string& number) {
        f.Text().GetSceneNumberMgr()->SetParDataText(QMParDataKind::kSceneNumber, number, scene * 2);
    }
    std::string Pages(const std::string& list) { return ScenesToPageList(list, *f.script); }

    ScriptFixture f;
};

struct Case {
    const char* list;
    const char* pages;
};

TEST(QMScenePages, NumberedScenesAndRangesInEitherOrder) {
    TenScenes s;
    for (int32_t scene = 0; scene < 10; ++scene) s.Number(scene, std::to_string(scene + 1));
    const Case cases[] = {
        {"2 - 4, 7", "2,3,4,7"},
        {"4-2", "2,3,4"},
        // Only one end names a scene: that scene.
        {"2-99", "2"},
        {"99-3", "3"},
        // Parts between the ends are passed over.
        {"2-8-4", "2,3,4"},
        // Names of no scene are passed over; nothing named is nothing.
        {"12", ""},
        {"-", ""},
        {"3, 12", "3"},
        {",,2,,", "2"},
        {"", ""},
        // Page labels in byte order, each once.
        {"10, 2, 2", "10,2"},
    };
    for (const Case& c : cases) EXPECT_EQ(s.Pages(c.list), c.pages) << c.list;
}

TEST(QMScenePages, AScenesPlaceNamesItWhenNoSceneCarriesThatNumber) {
    TenScenes s;
    EXPECT_EQ(s.Pages("3"), "3");
    EXPECT_EQ(s.Pages("9-10"), "10,9");
    // The third scene carries the number 5: the fifth scene, without a
    // number of its own, has no name, and 5 names the third scene only.
    s.Number(2, "5");
    EXPECT_EQ(s.Pages("5"), "3");
    EXPECT_EQ(s.Pages("3"), "");
    // Names are compared byte for byte.
    s.Number(3, "4A");
    EXPECT_EQ(s.Pages("4a"), "");
    EXPECT_EQ(s.Pages("4A"), "4");
}

TEST(QMScenePages, ThePrintDialogsListIsJoinedWithCommaAndSpace) {
    TenScenes s;
    EXPECT_EQ(ConvertSceneRangeToPages("1-3", *s.f.script), "1, 2, 3");
    EXPECT_EQ(ConvertSceneRangeToPages("abc", *s.f.script), "");
}

}  // namespace
