#include "QMSceneRangeSpec.h"

#include <gtest/gtest.h>

#include "QMException.h"
#include "ScriptTestSupport.h"

namespace {

using R = QMGenericRange<int>;

// Action before the first heading; scene B ends with blank lines and an
// "End of Act" paragraph; scene C runs to the end of the text.
const std::string kRangeText = "Before\rINT. A\rwalks\rINT. B\rmore\r \t\r\rEND OF ACT\rINT. C\rlast";
const std::vector<int32_t> kRangeStyles = {4, 3, 4, 3, 4, 4, 4, 20, 3, 4};

}  // namespace

TEST(QMSceneRangeSpec, ScenesAroundPositions) {
    ScriptFixture f(kRangeText, kRangeStyles);
    struct Case {
        const char* at;
        int32_t shift;
        QMSceneTrim trim;
        const char* start;
        const char* end;  // null: the end of the text
    } cases[] = {
        {"Before", 2, QMSceneTrim::kNo, "Before", "INT. A"},
        {"INT. A", 3, QMSceneTrim::kNo, "INT. A", "INT. B"},
        {"walks", 0, QMSceneTrim::kNo, "INT. A", "INT. B"},
        {"INT. C", 0, QMSceneTrim::kNo, "INT. C", nullptr},
        {"last", 4, QMSceneTrim::kNo, "INT. C", nullptr},
        {"more", 1, QMSceneTrim::kNo, "INT. B", "INT. C"},
        {"more", 1, QMSceneTrim::kYes, "INT. B", "\r \t"},
        {"walks", 1, QMSceneTrim::kYes, "INT. A", "\rINT. B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.at) + (c.trim == QMSceneTrim::kYes ? " trimmed" : ""));
        const QMSceneRangeSpec spec(QMRangeSpec::QMRangeSpecAtOffset(f.Find(c.at) + c.shift), c.trim);
        const int32_t end = c.end ? f.Find(c.end) : f.base->Length();
        EXPECT_EQ(f.Text().ResolveRange(spec), R(f.Find(c.start), end));
    }
}

TEST(QMSceneRangeSpec, BlankSceneTrimsToEmptyAndOtherTextsAreRefused) {
    ScriptFixture f("INT. A\r \r\r", {3, 4, 4});
    const QMSceneRangeSpec spec(QMRangeSpec::QMRangeSpecAtOffset(8), QMSceneTrim::kYes);
    EXPECT_EQ(f.Text().ResolveRange(spec), R(0, 6));
    EXPECT_EQ(f.Text().ResolveRange(*spec.Clone()), R(0, 6));
    EXPECT_THROW(f.base->ResolveRange(spec), QMException);  // a text that is no script text
}
