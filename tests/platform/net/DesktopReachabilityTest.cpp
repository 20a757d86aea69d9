/*
 * Checks which network interfaces count as a usable connection, using plain flag and address
 * family values, and that asking for the live answer twice gives the same result.
 */
#include "platform/net/DesktopReachability.h"

#include <net/if.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

namespace {

using platform::DesktopReachability;

TEST(DesktopReachabilityTest, OnlyRunningNonLoopbackInternetInterfacesCount) {
    struct Case {
        unsigned flags;
        int family;
        bool usable;
    };
    // Up and running are both required, and each is tried alone. Loopback and non-IP families such
    // as AF_PACKET fail even with both set.
    const Case cases[] = {
        {IFF_UP | IFF_RUNNING, AF_INET, true},
        {IFF_UP | IFF_RUNNING, AF_INET6, true},
        {IFF_UP | IFF_RUNNING | IFF_LOOPBACK, AF_INET, false},
        {IFF_UP, AF_INET, false},
        {IFF_RUNNING, AF_INET, false},
        {IFF_UP | IFF_RUNNING, AF_PACKET, false},
        {0, AF_INET, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopReachability::IsUsableInterface(c.flags, c.family), c.usable)
            << "flags " << c.flags << " family " << c.family;
    }
}

TEST(DesktopReachabilityTest, AnswersRepeatedlyWithoutSideEffects) {
    const DesktopReachability reachability;
    // The answer depends on the machine running the test, so only agreement is checked.
    const bool first = reachability.IsReachable();
    EXPECT_EQ(reachability.IsReachable(), first);
}

}  // namespace
