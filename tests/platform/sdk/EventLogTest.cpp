/*
 * Checks how appended events become JSON lines in a file, and what happens when that file cannot
 * be opened, the disk is full or the size limit is reached. The tests append through the fixture's
 * log or through one of their own in the temporary folder, then read the file back and parse it
 * line by line. They read while the log object is still alive, so a line has to be in the file
 * once `Append` returns. Trouble is judged by the captured warnings, which must name the file once
 * and not once per lost event.
 */
#include "platform/sdk/EventLog.h"

#include <filesystem>
#include <fstream>

#include "platform/diagnostics/Trace.h"
#include "platform/sdk/SdkFixture.h"

namespace {

using platform::EventBackend;
using platform::EventLog;

class EventLogTest : public emberhold::test::SdkFixture {};

TEST_F(EventLogTest, EachEventIsOneLineWithItsBackend) {
    log.Append(EventBackend::Metrics, "level_7_start", {{"kind", "design"}});
    log.Append(EventBackend::AppAnalytics, "level_7_start");
    log.Append(EventBackend::EngineAnalytics, "x");
    log.Append(EventBackend::Ads, "load", {{"format", "rewarded"}});
    log.Append(EventBackend::Attribution, "conversion_data");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    // The whole object is compared, so an extra member in the line would fail here. The order of
    // the keys does not matter.
    EXPECT_EQ(
        lines[0],
        (nlohmann::json{{"backend", "metrics"}, {"event", "level_7_start"}, {"kind", "design"}}));
    EXPECT_EQ(lines[1]["backend"], "app_analytics");
    EXPECT_EQ(lines[2]["backend"], "engine_analytics");
    EXPECT_EQ(lines[3]["backend"], "ads");
    EXPECT_EQ(lines[3]["format"], "rewarded");
    EXPECT_EQ(lines[4]["backend"], "attribution");
}

TEST_F(EventLogTest, FieldsCannotOverwriteBackendOrEvent) {
    // Two of the fields use the log's own keys and must lose to the real values, while `v` passes
    // through and stays a number.
    log.Append(EventBackend::Metrics, "real", {{"backend", "fake"}, {"event", "fake"}, {"v", 1}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["backend"], "metrics");
    EXPECT_EQ(lines[0]["event"], "real");
    EXPECT_EQ(lines[0]["v"], 1);
}

TEST_F(EventLogTest, AppendsToAnExistingFileAcrossRuns) {
    log.Append(EventBackend::Metrics, "first");
    {
        // Opens the same file again, as a later run would. It has to continue after the existing
        // line and not truncate it.
        EventLog second(dir.File("events.jsonl"));
        second.Append(EventBackend::Metrics, "second");
    }
    EXPECT_EQ(EventNames("metrics"), (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventLogTest, UnwritableFileIsReportedOnceAndNothingBreaks) {
    std::filesystem::create_directory(dir.File("blocked"));
    EventLog blocked(dir.Path() / "blocked");  // a folder cannot be opened as the log
    EXPECT_FALSE(blocked.IsWritable());
    blocked.Append(EventBackend::Metrics, "lost");
    blocked.Append(EventBackend::Metrics, "lost");
    int reports = 0;
    // Adds 1 for each warning that names the path, so two failed appends and the failed opening
    // together may give one message.
    for (const auto& w : logs.warnings) reports += w.find("blocked") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(log.IsWritable());
}

TEST_F(EventLogTest, AFullDiskIsWarnedOnceAndTheDropIsToldAtTheNextWrittenLine) {
    const auto file = dir.Path() / "full.jsonl";
    // On Linux, /dev/full can be opened but writing to it fails with "no space left". The log thus
    // starts out fine and meets the error only when a line is really written out.
    std::filesystem::create_symlink("/dev/full", file);
    EventLog full(file);
    for (int i = 0; i < 3; ++i) full.Append(EventBackend::Metrics, "lost");
    // Each lost line is counted although only the first is warned about.
    EXPECT_EQ(full.Dropped(), 3u);
    int reports = 0;
    for (const auto& w : logs.warnings) reports += w.find("full.jsonl") != std::string::npos;
    EXPECT_EQ(reports, 1);

    // Removes the link, not the device. The next append has to open the path anew, which creates
    // an ordinary file.
    std::filesystem::remove(file);  // space again
    full.Append(EventBackend::Metrics, "kept");
    full.Append(EventBackend::Metrics, "next");
    // The count goes back to zero once a written line has carried it, so "next" has no
    // `dropped_before`.
    EXPECT_EQ(full.Dropped(), 0u);
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "kept");
    EXPECT_EQ(lines[0]["dropped_before"], 3);
    EXPECT_FALSE(lines[1].contains("dropped_before"));
}

TEST_F(EventLogTest, AFilePastItsLimitMovesToOnePreviousFile) {
    const auto file = dir.Path() / "small.jsonl";
    EventLog small(file, 200);
    // Forty lines of roughly 40 bytes make about 1600, so a limit of 200 is passed several times
    // and the previous file has to be replaced again and again.
    for (int i = 0; i < 40; ++i) small.Append(EventBackend::Metrics, "event_" + std::to_string(i));
    EXPECT_LE(std::filesystem::file_size(file), 200u);
    EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), 200u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
    std::ifstream in(file);
    std::string last;
    for (std::string line; std::getline(in, line);) last = line;
    // The newest event must be in the current file, not in the one moved aside.
    EXPECT_EQ(nlohmann::json::parse(last)["event"], "event_39");
}

TEST_F(EventLogTest, LinesAreMirroredToTheTraceAsAdOrAnalytics) {
    ASSERT_TRUE(platform::Trace::Open(dir.File("trace.jsonl")));
    log.Append(EventBackend::Ads, "opening", {{"format", "interstitial"}});
    log.Append(EventBackend::Metrics, "level_1_win");
    // Closed before reading so that the trace is complete on disk, and so that later tests do not
    // write into it.
    platform::Trace::Close();
    std::ifstream in(dir.File("trace.jsonl"));
    std::vector<nlohmann::json> trace;
    for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(trace.size(), 2u);
    // The backend decides the type: `Ads` gives "ad", while `Metrics` gives "analytics".
    EXPECT_EQ(trace[0]["type"], "ad");
    EXPECT_EQ(trace[0]["event"], "opening");
    EXPECT_EQ(trace[0]["format"], "interstitial");
    EXPECT_EQ(trace[1]["type"], "analytics");
    EXPECT_EQ(trace[1]["backend"], "metrics");
    EXPECT_EQ(trace[1]["event"], "level_1_win");
}

}  // namespace
