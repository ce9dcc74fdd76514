/*
 * Checks a list of named threads and the two ways of emptying it: removing or clearing only
 * forgets the threads, while FreeAllThreads stops and deletes them. A counter raised in each Job's
 * destructor tells the two apart.
 */
#include "foundation/containers/threadlist.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class Job : public QThread {
public:
    explicit Job(int* freed) : m_freed(freed) {}
    ~Job() override { ++*m_freed; }

protected:
    void run() override
    {
        // The loop ends only on an interruption request, so a running job proves that the list
        // asks for one before freeing it.
        while (!isInterruptionRequested())
            msleep(1);
    }

private:
    int* m_freed;
};

} // namespace

TEST(ThreadList, RemoveAndClearLeaveThreadsAlone)
{
    int freed = 0;
    // These threads live on the stack; a list that deleted them would destroy them twice.
    Job a(&freed), b(&freed);
    TThreadList list;
    EXPECT_EQ(list.Add(QStringLiteral("PIT-37"), &a), 0);
    EXPECT_EQ(list.Add(QStringLiteral("PIT/O"), &b), 1);
    list.RemoveThread(&a);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetThread(0), &b);
    EXPECT_EQ(list.Names(0), QStringLiteral("PIT/O"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(freed, 0);
}

TEST(ThreadList, FreeAllThreadsStopsRunningOnesAndFreesEachOnce)
{
    int freed = 0;
    auto* idle = new Job(&freed);
    auto* running = new Job(&freed);
    running->start();
    TThreadList list;
    list.Add(QStringLiteral("a"), idle);
    list.Add(QStringLiteral("b"), running);
    // The same thread under two names, and a null entry below, must still give two deletions and
    // not three.
    list.Add(QStringLiteral("b again"), running);
    list.Add(QStringLiteral("none"), nullptr);
    list.FreeAllThreads();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(list.Count(), 0);
}
