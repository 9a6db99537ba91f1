// The progress channel: what listeners hear of long operations, nested ones included, and
// asking an operation to stop.
#include "common/ProgressReporter.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quireline;

namespace {

// Holds the fields of each event a listener hears. The defaulted comparison lets a whole heard
// sequence be checked with one EXPECT_EQ.
struct Heard {
    ProgressEvent::Kind kind;
    QString title;
    int64_t page;
    int depth;
    bool operator==(const Heard&) const = default;
};

class ProgressReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The listener captures this, so its id is kept and TearDown removes it before the fixture
        // and its vector are destroyed.
        id = ProgressReporter::addListener(
            [this](const ProgressEvent& e) { heard.push_back({e.kind, e.title, e.page, e.depth}); });
    }
    void TearDown() override { ProgressReporter::removeListener(id); }
    int id = 0;
    std::vector<Heard> heard;
};

using K = ProgressEvent::Kind;

} // namespace

TEST_F(ProgressReporterTest, ListenersHearEachNewPageOfNestedOperations)
{
    {
        ProgressReporter::Task outer(QStringLiteral("Please wait@34"), 3);
        outer.setPage(1);
        outer.setPage(1);  // the same page again is not news
        {
            ProgressReporter::Task inner(QStringLiteral("Please wait : Printing@69"));
            inner.setPage(2);
        }
        outer.setPage(3);
        EXPECT_TRUE(ProgressReporter::running());
    }
    EXPECT_FALSE(ProgressReporter::running());
    const QString outer = QStringLiteral("Please wait@34");
    const QString inner = QStringLiteral("Please wait : Printing@69");
    // Began carries page 0, Ended repeats the last page, and depth is 2 only while the inner task
    // is open. Setting page 1 twice gives one Advanced.
    const std::vector<Heard> expected{
        {K::Began, outer, 0, 1},    {K::Advanced, outer, 1, 1}, {K::Began, inner, 0, 2}, {K::Advanced, inner, 2, 2},
        {K::Ended, inner, 2, 2},    {K::Advanced, outer, 3, 1}, {K::Ended, outer, 3, 1},
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(ProgressReporterTest, CancelReachesTheRunningOperationsAndEndsWithThem)
{
    // A cancel asked for while no task runs is dropped, so the task opened next starts
    // uncancelled.
    ProgressReporter::requestCancel();  // nothing runs: forgotten
    {
        ProgressReporter::Task task(QStringLiteral("load"));
        EXPECT_FALSE(task.cancelled());
        {
            ProgressReporter::Task inner(QStringLiteral("inner"));
            ProgressReporter::requestCancel();
            EXPECT_TRUE(inner.cancelled());
        }
        EXPECT_TRUE(task.cancelled());  // the whole operation stops, not only the inner step
    }
    // Once the outermost task has ended, the cancel is over and a new task is not cancelled.
    ProgressReporter::Task next(QStringLiteral("next"));
    EXPECT_FALSE(next.cancelled());
}

TEST_F(ProgressReporterTest, ARemovedListenerHearsNothingMore)
{
    ProgressReporter::removeListener(id);
    ProgressReporter::Task task(QStringLiteral("quiet"));
    task.setPage(4);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ProgressReporterTest, ATotalLearnedLateIsToldWithTheNextPage)
{
    std::vector<int64_t> totals;
    const int listener = ProgressReporter::addListener([&](const ProgressEvent& e) { totals.push_back(e.total); });
    {
        ProgressReporter::Task task(QStringLiteral("Please wait : Printing@69"));
        task.setTotal(4);
        task.setPage(1);
        task.setPage(2);
    }
    ProgressReporter::removeListener(listener);
    // Began reports 0 because the total was not yet set when the task opened. The two pages and
    // the end each report 4.
    EXPECT_EQ(totals, (std::vector<int64_t>{0, 4, 4, 4}));  // began, two pages, ended
}
