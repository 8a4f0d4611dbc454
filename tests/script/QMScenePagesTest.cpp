// A scene list becomes the pages its scenes touch, for printing scenes.

#include "QMScenePages.h"

#include <gtest/gtest.h>

#include "QMScript.h"
#include "ScriptTestSupport.h"

namespace {

const std::string kScenePagesText = "Before\rINT. A\rZED\rhi\rAMY\rho\rzed (O.S.)\rhey\rINT. B\rend";
const std::vector<int32_t> kScenePagesStyles = {4, 3, 5, 7, 5, 7, 5, 7, 3, 4};

TEST(QMScenePages, AListOfScenesBecomesTheirPages) {
    ScriptFixture f(kScenePagesText, kScenePagesStyles);
    // Scene 1 runs over pages 1 to 3; scene 2 lies on page 3.
    f.base->pageStarts = {0, f.Find("AMY"), f.Find("hey")};
    f.script->RefreshSceneList();
    const struct {
        const char* scenes;
        const char* pages;
    } cases[] = {
        {"2", "3"},
        {"1", "1, 2, 3"},
        {"1-2", "1, 2, 3"},
        {" 2 , 1 ", "1, 2, 3"},
        // A scene the script lacks, a backward range or no scene at all
        // give no pages, never the whole script.
        {"3", ""},
        {"1, 5", ""},
        {"2-1", ""},
        {"abc", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertSceneRangeToPages(c.scenes, *f.script), c.pages) << c.scenes;
}

}  // namespace
