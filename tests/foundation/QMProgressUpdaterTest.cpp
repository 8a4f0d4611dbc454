/*
 * Checks when a progress updater passes positions on to its display, and how the streams drive it
 * while reading and writing. The first tests hand a recording display straight to an updater. The
 * stream tests install a factory instead, since the streams obtain their displays themselves, and
 * remove it again after each test.
 */
#include "QMProgressUpdater.h"

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMProgressDisplay.h"

#include <gtest/gtest.h>

namespace {

// Records what the updater asks of its display.
struct Recording : QMProgressDisplay {
    explicit Recording(std::vector<std::string>& log) : log(log) {}
    void Start(const std::string&, int32_t range) override { log.push_back("start " + std::to_string(range)); }
    void Show(int32_t position) override { log.push_back(std::to_string(position)); }
    void Stop() override { log.push_back("stop"); }
    // A reference, because the updater owns the display while the test keeps the log.
    std::vector<std::string>& log;
};

struct RecordingProgressFactory : QMProgressDisplayFactory {
    std::unique_ptr<QMProgressDisplay> CreateProgressDisplay() override { return std::make_unique<Recording>(log); }
    // Static, since a test has no handle on the displays made for a stream; SetUp clears it
    // between tests.
    static inline std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(QMProgressUpdater, RedrawsOnlyAfterMoreThanOnePercent) {
    Log log;
    QMProgressUpdater progress(std::make_unique<Recording>(log));
    progress.Begin("Reading", 1, 1000, 0);
    // One percent of 1000 is 10, and a position must be more than that past the last one shown. 5
    // and 10 are too near to 0, 11 is shown, 20 is just 9 further, 22 is 11 further, and 5000 is
    // cut to 1000.
    for (int position : {5, 10, 11, 20, 22, 5000}) progress.Update(position);
    progress.End();
    EXPECT_EQ(log, (Log{"start 1000", "11", "22", "1000", "stop"}));
}

TEST(QMProgressUpdater, OnlyTheOutermostBeginStartsTheDisplay) {
    Log log;
    QMProgressUpdater progress(std::make_unique<Recording>(log));
    progress.Begin("a", 1, 100, 0);
    progress.Begin("b", 1, 5, 0);
    EXPECT_EQ(progress.GetBeginCount(), 2);
    EXPECT_EQ(log, (Log{"start 100"}));
}

TEST(QMProgressUpdater, AnEmptyRangeAndAStrayEndDoNoHarm) {
    Log log;
    QMProgressUpdater progress(std::make_unique<Recording>(log));
    // With nothing begun this must neither push the count below zero nor stop the display.
    progress.End();
    EXPECT_EQ(progress.GetBeginCount(), 0);
    progress.Begin("empty", 1, 0, 0);
    // With a range of 0 there is no percentage to work out, so nothing is drawn.
    progress.Update(10);
    progress.End();
    progress.End();
    EXPECT_EQ(progress.GetBeginCount(), 0);
    // The next run starts afresh.
    progress.Begin("again", 1, 10, 0);
    progress.Update(5);
    EXPECT_EQ(log, (Log{"start 0", "stop", "start 10", "5"}));
}

class StreamProgressTest : public testing::Test {
protected:
    void SetUp() override {
        RecordingProgressFactory::log.clear();
        QMProgressDisplayFactory::SetInstance(new RecordingProgressFactory);
    }
    void TearDown() override { QMProgressDisplayFactory::DestroyInstance(); }
};

TEST_F(StreamProgressTest, AnOutputStreamReportsThePositionBeforeEachWrite) {
    QMMemObject block(0, 256);
    QMOStream out(block);
    out.WriteInt32(1);  // not reported: progress is off
    out.BeginProgress(100);
    // The write before BeginProgress left the position at 4, so the last of these starts at 4 + 29
    // * 4 = 120.
    for (int i = 0; i < 30; ++i) out.WriteInt32(i);
    out.WriteBytes("", 0);
    out.EndProgress();
    out.WriteInt32(1);
    // The positions 4, 8, ... 120 before the 30 writes, each more than 1 of
    // 100 past the last one shown, and cut to the range; nothing for the
    // empty write.
    Log expected = {"start 100"};
    // Positions 100 to 120 give "100" six times: the cut changes the number shown, not the
    // distance that decides whether to show it.
    for (int position = 4; position <= 120; position += 4) expected.push_back(std::to_string(std::min(position, 100)));
    expected.push_back("stop");
    EXPECT_EQ(RecordingProgressFactory::log, expected);
}

TEST_F(StreamProgressTest, AnInputStreamMeasuresWhatRemains) {
    QMMemObject block(0, 256);
    {
        QMOStream out(block);
        for (int i = 0; i < 50; ++i) out.WriteInt32(i);
    }
    QMIStream in(block);
    int32_t v = 0;
    in.ReadInt32(v);
    // 50 integers make 200 bytes and one has been read, so the range is the remaining 196, while
    // positions still count from the start of the stream.
    in.BeginProgress();
    while (!in.AtEnd()) in.ReadInt32(v);
    in.EndProgress();
    ASSERT_GE(RecordingProgressFactory::log.size(), 3u);
    EXPECT_EQ(RecordingProgressFactory::log.front(), "start 196");
    EXPECT_EQ(RecordingProgressFactory::log[1], "4");  // the position before the first read
    EXPECT_EQ(RecordingProgressFactory::log.back(), "stop");
}

}  // namespace
