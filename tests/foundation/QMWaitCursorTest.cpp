/*
 * Checks that a QMWaitCursor reports a begin when constructed and an end when destroyed to the
 * registered service, using a double that records the calls.
 */
#include "QMWaitCursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "QMUserLiason.h"

namespace {

class RecordingLiason : public QMNullUserLiason {
public:
    void BeginWaitCursor() override { fCalls.push_back("begin"); }
    void EndWaitCursor() override { fCalls.push_back("end"); }
    std::vector<std::string> fCalls;
};

// Registers the liason for one test and clears the holder afterwards.
class QMWaitCursorTest : public testing::Test {
protected:
    // The holder takes the object; fLiason is a borrowed pointer, to be used until TearDown.
    void SetUp() override { QMUserLiason::SetInstance(fLiason = new RecordingLiason); }
    void TearDown() override { QMUserLiason::DestroyInstance(); }
    RecordingLiason* fLiason = nullptr;
};

}  // namespace

TEST_F(QMWaitCursorTest, BracketsTheScopeAndNests) {
    {
        QMWaitCursor outer;
        {
            QMWaitCursor inner;
        }
        EXPECT_EQ(fLiason->fCalls, (std::vector<std::string>{"begin", "begin", "end"}));
    }
    EXPECT_EQ(fLiason->fCalls, (std::vector<std::string>{"begin", "begin", "end", "end"}));
}

// Relies on no instance being registered, which TearDown above restores; the cursor must then cope
// with having no service.
TEST(QMWaitCursor, WithoutServiceDoesNothing) {
    ASSERT_EQ(QMUserLiason::Instance(), nullptr);
    QMWaitCursor cursor;
}
