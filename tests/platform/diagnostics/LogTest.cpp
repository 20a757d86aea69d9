/*
 * Checks that control characters in logged values come out as visible escapes, keeping one message
 * on one line, while UTF-8 text passes through unchanged.
 */
#include "platform/diagnostics/Log.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using platform::Log;

TEST(Log, StoredTextCannotSplitOrForgeALine) {
    emberhold::test::LogCapture log;
    Log::Error("stored name {}", std::string("Bob\n[12:00:00.000] [info] forged\r\t\x01\x7f"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "stored name Bob\\n[12:00:00.000] [info] forged\\r\\t\\x01\\x7f");
    EXPECT_EQ(Log::Escaped("plain \xc3\xa9 text"), "plain \xc3\xa9 text");
}

}  // namespace
