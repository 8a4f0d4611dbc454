#include "QMPrintMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RecordingPrintMgr : public QMPrintMgr {
public:
    explicit RecordingPrintMgr(bool goOn) : fGoOn(goOn) {}
    bool AskSettings() override {
        fCalls += "ask ";
        return fGoOn;
    }
    void Print() override { fCalls += "print "; }
    std::string fCalls;

private:
    bool fGoOn;
};

TEST(QMPrintMgr, PrintsOnlyAfterTheSettingsWereSettled) {
    RecordingPrintMgr confirmed(true);
    confirmed.Run();
    EXPECT_EQ(confirmed.fCalls, "ask print ");

    RecordingPrintMgr cancelled(false);
    cancelled.Run();
    EXPECT_EQ(cancelled.fCalls, "ask ");
}

}  // namespace
