/*
 * Checks that Run calls Prepare first and goes on to Print only if that returned true, using a
 * subclass that logs the calls in order.
 */
#include "QMPrintMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RecordingPrintMgr : public QMPrintMgr {
public:
    // goOn is the answer Prepare will give.
    explicit RecordingPrintMgr(bool goOn) : QMPrintMgr(QMPrintSpec(), nullptr), fGoOn(goOn) {}
    bool Prepare() override {
        fCalls += "prepare ";
        return fGoOn;
    }
    void Print() override { fCalls += "print "; }
    std::string fCalls;

private:
    bool fGoOn;
};

TEST(QMPrintMgr, PrintsOnlyAfterPreparingWentOn) {
    RecordingPrintMgr confirmed(true);
    confirmed.Run();
    EXPECT_EQ(confirmed.fCalls, "prepare print ");

    RecordingPrintMgr cancelled(false);
    cancelled.Run();
    EXPECT_EQ(cancelled.fCalls, "prepare ");
}

}  // namespace
