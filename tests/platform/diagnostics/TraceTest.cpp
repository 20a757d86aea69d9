/*
 * Checks that trace records are written only between Open and Close, and that fields given as a
 * callable cost nothing outside that time. The open file is shared state behind static functions,
 * so a test that opens one has to close it, both for reading it back and for the tests after it.
 */
#include "platform/diagnostics/Trace.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

namespace {

using platform::Trace;

TEST(Trace, LazyFieldsAreBuiltOnlyWhileAFileIsOpen) {
    emberhold::test::TempDir dir;
    int built = 0;
    const auto fields = [&] {
        ++built;
        return nlohmann::json{{"name", "Fire"}};
    };
    Trace::Emit("fire_out", fields);
    EXPECT_EQ(built, 0);

    ASSERT_TRUE(Trace::Open(dir.File("trace.jsonl")));
    Trace::Emit("fire_out", fields);
    Trace::Emit("state", {{"state", "Play"}});
    Trace::Close();
    Trace::Emit("fire_out", fields);
    // Three emits pass the callable, but only the one made while the file was open ran it.
    EXPECT_EQ(built, 1);

    const emberhold::test::TraceReader trace(dir.File("trace.jsonl"));
    ASSERT_EQ(trace.Lines().size(), 2u);
    const auto out = trace.OfType("fire_out");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["name"], "Fire");
    // Emit adds these three to the fields the caller gives.
    EXPECT_TRUE(out[0].contains("frame") && out[0].contains("t") && out[0].contains("rt"));
    EXPECT_EQ(trace.OfType("state").at(0)["state"], "Play");
}

TEST(Trace, AFileThatCannotBeCreatedIsReportedAndNothingIsWritten) {
    emberhold::test::TempDir dir;
    emberhold::test::LogCapture log;
    const std::string path = dir.File("missing/trace.jsonl");
    EXPECT_FALSE(Trace::Open(path));
    EXPECT_TRUE(log.HasError({"cannot open the trace file", path}));
    EXPECT_FALSE(Trace::IsOpen());
    Trace::Emit("state", {{"state", "Play"}});
}

}  // namespace
