/*
 * Checks how QMTextProcessor queues stretches of text and chooses what to work on. Stretches enter
 * through AddPendingRange, whose flag picks recent work (true) or the backlog (false), or through
 * OnTextChanged. Perform then takes one portion, and the tests read back both what the processor
 * was handed and what is still queued. The text stub lets a test move the visible stretch, which
 * decides whether queued work may run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMProgramRangeSpecs.h"
#include "QMTextProcessor.h"
#include "StubTextInterface.h"

namespace {

using Range = QMGenericRange<int>;
using Ranges = std::vector<Range>;

// A text of 5000 characters of which a settable stretch is visible.
class ScrolledText : public StubTextInterface {
public:
    ScrolledText() : StubTextInterface(std::string(5000, 'x')) {}
    Range ResolveRange(const QMRangeSpec& range) override {
        // The spec is recognised by its address, not its value, so a copy of Visible() would fall
        // through to the stub's own resolving.
        if (&range == &QMProgramRangeSpecs::Visible()) return visible;
        return StubTextInterface::ResolveRange(range);
    }
    Range visible{0, 5000};
};

// Notes every stretch it is given.
class NotingProcessor : public QMTextProcessor {
public:
    explicit NotingProcessor(QMTextInterface& text) : QMTextProcessor(text, QMWatchEdits::kNo) { SetEnabled(true); }
    void ProcessRange(const Range& range, std::vector<Range>&) override { worked.push_back(range); }
    Ranges worked;
};

TEST(QMTextProcessor, AnEditQueuesTheTouchedStretchWidenedByTwoAndMovesWhatWaits) {
    struct Case {
        const char* name;
        int32_t offset, delta;
        Ranges backlog;  // before: [100, 200)
        Ranges recent;
    };
    // A character typed at 50 touches [50, 51), widened by two to [48, 53); at 0 the widening
    // stops at the start of the text. Deleting 120 from 90 removes [90, 210) and the waiting
    // stretch with it. Deleting 20 removes [90, 110), so what is left of [100, 200) becomes [90,
    // 180).
    const Case cases[] = {
        {"one character typed at 50", 50, 1, {{101, 201}}, {{48, 53}}},
        {"typing at the start", 0, 1, {{101, 201}}, {{0, 3}}},
        {"typing inside the waiting stretch", 150, 1, {{100, 201}}, {{148, 153}}},
        {"a deletion that holds the waiting stretch", 90, -120, {}, {{88, 92}}},
        {"deleting the start of the waiting stretch", 90, -20, {{90, 180}}, {{88, 92}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrolledText text;
        NotingProcessor processor(text);
        processor.AddPendingRange({100, 200}, false);
        processor.OnTextChanged(c.offset, c.delta);
        EXPECT_EQ(processor.GetBacklog().GetRanges(), c.backlog);
        EXPECT_EQ(processor.GetRecent().GetRanges(), c.recent);
    }
}

TEST(QMTextProcessor, ARunWorksOnAPortionOfRecentWorkFirstAndLeavesTheRest) {
    ScrolledText text;
    NotingProcessor processor(text);
    processor.AddPendingRange({0, 4000}, false);
    processor.AddPendingRange({1000, 1900}, true);
    processor.Perform();
    // One run takes 600 characters at most here: 1000 to 1600, which leaves 300 for the second
    // run. The third run then starts on the backlog.
    EXPECT_EQ(processor.worked, (Ranges{{1000, 1600}}));
    EXPECT_EQ(processor.GetRecent().GetRanges(), (Ranges{{1600, 1900}}));
    processor.Perform();
    processor.Perform();
    EXPECT_EQ(processor.worked.back(), Range(0, 600)) << "the backlog once the recent work is done";
}

TEST(QMTextProcessor, WorkOutOfViewWaitsInTheBacklogUntilItShows) {
    ScrolledText text;
    text.visible = {0, 1000};
    NotingProcessor processor(text);
    processor.AddPendingRange({3000, 3100}, true);
    EXPECT_FALSE(processor.IsReady());
    processor.Perform();
    EXPECT_TRUE(processor.worked.empty());
    // The run did no work but still moved the stretch from the recent work to the backlog.
    EXPECT_TRUE(processor.GetRecent().IsEmpty());
    EXPECT_EQ(processor.GetBacklog().GetRanges(), (Ranges{{3000, 3100}}));
    text.visible = {2500, 3500};
    // Scrolling alone makes the processor ready; nothing is queued anew.
    EXPECT_TRUE(processor.IsReady());
    processor.Perform();
    EXPECT_EQ(processor.worked, (Ranges{{3000, 3100}}));
    EXPECT_FALSE(processor.IsReady());
}

// Runs happen only when the processor is ready: recent work out of view
// must not hold up the backlog that shows.
TEST(QMTextProcessor, RecentWorkOutOfViewDoesNotHoldUpTheBacklogInView) {
    ScrolledText text;
    text.visible = {0, 1000};
    NotingProcessor processor(text);
    processor.AddPendingRange({100, 200}, false);
    processor.AddPendingRange({3000, 3010}, true);
    EXPECT_TRUE(processor.IsReady());
    processor.Perform();
    EXPECT_EQ(processor.worked, (Ranges{{100, 200}}));
    EXPECT_EQ(processor.GetBacklog().GetRanges(), (Ranges{{3000, 3010}}));
    EXPECT_FALSE(processor.IsReady());
}

TEST(QMTextProcessor, ADisabledProcessorIsNeverReadyAndDoesNothing) {
    ScrolledText text;
    NotingProcessor processor(text);
    processor.SetEnabled(false);
    // The whole text is visible, so only being disabled can keep this work from running.
    processor.AddPendingRange({0, 10}, true);
    EXPECT_FALSE(processor.IsReady());
    processor.Perform();
    EXPECT_TRUE(processor.worked.empty());
}

}  // namespace
