// The polite end's signals: SIGTERM, SIGHUP and SIGINT each run the end on the event
// loop, once for several before it came round; a signal ignored when the program
// started (SIGHUP under `nohup`) stays ignored.
#include <gtest/gtest.h>

#include "platform/endrequest.h"

#include <QCoreApplication>
#include <QObject>

#include <csignal>

TEST(EndRequest, EachSignalAsksForTheEndAndAnIgnoredOneStaysIgnored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        QObject context;
        int ends = 0;
        ASSERT_TRUE(platform::WhenAskedToEnd(&context, [&] { ++ends; }));
        struct sigaction now {};
        ASSERT_EQ(::sigaction(SIGHUP, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_IGN) << "as nohup left it";
        for (int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(signal);
            ends = 0;
            // Two before the loop comes round ask for one end.
            ::raise(signal);
            ::raise(signal);
            for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
            EXPECT_EQ(ends, 1);
        }
        ::raise(SIGHUP);
        ends = 0;
        for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
        EXPECT_EQ(ends, 0);
    }
    // With the context gone the signals are the system's again; the ignored one stays so.
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    ::sigaction(SIGHUP, &before, nullptr);
}
