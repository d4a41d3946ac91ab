/*
 * Writes the text files of all six log types of one aircraft into one output directory.
 * WriteAllLogTexts runs data, exceedance, fault, trend, cumulative and setup in that order, each
 * through Guarded, which turns a std::bad_alloc into a message and an entry in result.unwritten.
 * The four flight types go through FlightStep, which reads every log of a multi-log file into a
 * single text file. Cumulative and setup go through RecordStep, which loads one record and hands
 * it to that type's text writer. Both steps find the file with FindLogFile and set
 * state.TextOutputPath, and they leave counts, log numbers and the current records changed in
 * state.
 */
#include "core/logs/flight/all_log_texts.h"

#include <new>
#include <optional>
#include <string_view>
#include <type_traits>

#include "core/logs/common/text_report_sink.h"
#include "core/logs/cumulative/cumulative_loader.h"
#include "core/logs/cumulative/cumulative_text.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/setup/setup_loader.h"
#include "core/logs/setup/setup_text.h"
#include "core/shell/safe_path.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Fixed names for one step; logDir and logFile are joined with a backslash below the aircraft
// directory.
struct StepFiles {
  std::string_view logDir;  // below the aircraft directory
  std::string_view logFile;
  std::string_view textFile;  // in the output directory
  std::string_view notFound;
};

constexpr StepFiles kData{"Husk\\Data", "data.dn", "data.txt", "Data Log File was not found!"};
constexpr StepFiles kExceedance{"HUSK\\XCD", "xcd.dn", "xcd.txt", "Exceedance Log File was not found!"};
constexpr StepFiles kFault{"HUSK\\FAULT", "fault.dn", "fault.txt", "Fault Log File was not found!"};
constexpr StepFiles kTrend{"HUSK\\TREND", "trend.dn", "trend.txt", "Trend Log File was not found!"};
constexpr StepFiles kCumulative{"HUSK\\CUM", "cum.dn", "cum.txt", "Cumulative Log File was not found!"};
constexpr StepFiles kSetup{"HUSK\\SETUP", "setup.dn", "setup.txt", "Setup Log File was not found!"};

// The step's log file when it exists and holds something; nothing (after the step's
// message) otherwise. Only looks: an empty file stays where it is.
std::optional<fs::path> FindLogFile(Dialogs& dialogs, const fs::path& aircraftDir, const StepFiles& step) {
  // A path that ResolveInside refuses counts as not found, as does a file that isn't a regular
  // file, has size 0, or gives a filesystem error.
  auto path = ResolveInside(aircraftDir, std::string(step.logDir) + "\\" + std::string(step.logFile));
  std::error_code ec;
  if (!path || !fs::is_regular_file(*path, ec) || fs::file_size(*path, ec) == 0 || ec) {
    dialogs.message(step.notFound);
    return std::nullopt;
  }
  return path;
}

// Only failures reach the user; a successful load or write stays silent.
void Report(Dialogs& dialogs, const LoadResult& result) {
  if (!result) dialogs.message(result.message);
}

// Text gathered before it is written out: few writes, and a buffer small enough to be reused
// from the heap instead of fresh pages.
constexpr std::size_t kWriteChunk = 32 * 1024;

// Every log of a flight log file into one text file. The log file is read once and the text
// file opened once: the same file as loading each log, writing the first afresh and appending
// the others.
template <class Record, class ReadCount, class Describe>
bool FlightStep(ProgramState& state, Dialogs& dialogs, AllLogTextsResult& result, const fs::path& aircraftDir,
                const fs::path& outDir, const StepFiles& step, const std::int16_t& count, std::int16_t& number, Record& current,
                ReadCount readCount, Describe describe) {
  // A missing or empty log file ends the step before TextOutputPath is touched, and the step
  // returns false.
  auto file = FindLogFile(dialogs, aircraftDir, step);
  if (!file) return false;
  state.TextOutputPath = outDir / step.textFile;
  LogFileImage image;
  // `count` is bound to a field of `state`, so ReadLogFileImage sees whatever value readCount left
  // there, not the value from before the call.
  LoadResult loaded = readCount(state, *file);
  if (loaded) loaded = ReadLogFileImage(*file, Record::kSize, count, image);
  OutputFile text;
  FileWriteResult written{state.TextOutputPath, {}};
  TextReportSink block;
  // Once a write has failed, later blocks are thrown away unwritten, so the first error is the one
  // reported; the buffer is cleared either way so it stops growing.
  auto writeOut = [&] {
    if (written) written = text.write(block.text());
    block.discardText();
  };
  // A count of 0 or less runs no iteration, so no text file is opened; a log that fails to read
  // ends the loop.
  for (int n = 1; n <= count && loaded; ++n) {
    // The state's log number follows the loop, so afterwards it holds the number of the last log
    // tried.
    number = static_cast<std::int16_t>(n);
    loaded = ReadLogRecord(image, n, current);
    if (!loaded) break;
    // Only for exceedance logs, chosen at compile time: a type code missing from the type table is
    // shown to the user as it is met.
    if constexpr (std::is_same_v<Record, ExceedanceRecord>) ShowUnknownExceedanceType(dialogs, current);
    describe(current, n, block);
    // The text file is created only after the first log is described, so a file whose first log
    // can't be read leaves no new text file behind.
    if (n == 1) written = OpenNewTextFile(state.TextOutputPath, text);
    if (block.text().size() >= kWriteChunk) writeOut();
  }
  // When no log was described the file was never opened: nothing is flushed or closed, and the
  // step returns false.
  const bool opened = text.isOpen();
  if (opened) {
    writeOut();
    // A failed close replaces `written` only if every write succeeded, so an earlier write error
    // keeps its own message.
    if (auto closed = text.close(); written && !closed) written = closed;
  }
  if (!written) {
    dialogs.message("Text file cannot be written:\n" + written.message());
    result.unwritten.push_back(state.TextOutputPath);
  }
  // A load error is reported after any write error, which keeps the text that was written for the
  // logs read before it.
  Report(dialogs, loaded);
  return opened && written;
}

// The cumulative or setup log: one record at the start of its file.
template <class Record, class Load, class Write>
bool RecordStep(ProgramState& state, Dialogs& dialogs, AllLogTextsResult& result, const fs::path& aircraftDir,
                const fs::path& outDir, const StepFiles& step, fs::path& logPath, Record& current, Load load, Write write) {
  auto file = FindLogFile(dialogs, aircraftDir, step);
  if (!file) return false;
  // The file's directory and name go into the state's chooser, and its full path into the type's
  // log path, before loading begins.
  state.Chooser = {file->parent_path(), file->filename().string()};
  logPath = *file;
  state.TextOutputPath = outDir / step.textFile;
  // BatchOutputFlag is 1 only around the load and write, and is set back to 0 whether or not
  // loading succeeded.
  state.BatchOutputFlag = 1;
  auto loaded = load(*file, current);
  // `written` starts as a failure, so a failed load makes the step return false without adding the
  // text file to result.unwritten; only a failed write adds it.
  LoadResult written = LoadResult::failure({});
  if (loaded) {
    Report(dialogs, written = write(state, current, true, false));
    if (!written) result.unwritten.push_back(state.TextOutputPath);
  }
  state.BatchOutputFlag = 0;
  Report(dialogs, loaded);
  return written.ok;
}

// A step that cannot get the memory it needs is reported and the run goes on.
template <class Step>
void Guarded(Dialogs& dialogs, const fs::path& outDir, const StepFiles& files, AllLogTextsResult& result, Step step) {
  try {
    // The results are ORed, so one step that writes its file makes the whole result true even when
    // the others fail.
    result.written |= step(files);
  } catch (const std::bad_alloc&) {
    dialogs.message("Not enough memory to write " + std::string(files.textFile));
    result.unwritten.push_back(outDir / files.textFile);
  }
}

}  // namespace

AllLogTextsResult WriteAllLogTexts(ProgramState& state, Dialogs& dialogs, const fs::path& aircraftDir,
                                   const fs::path& outDir, const CurrentLogRecords& current) {
  // The busy scope lasts for all six steps. Each lambda hands its step that type's count, number
  // and current-record fields, so after the run each current record holds the last log read.
  BusyScope busy(dialogs);
  AllLogTextsResult result;
  Guarded(dialogs, outDir, kData, result, [&](const StepFiles& files) {
    return FlightStep(
        state, dialogs, result, aircraftDir, outDir, files, state.DataLogCount, state.DataLogNumber, current.data,
        [](ProgramState& s, const fs::path& f) { return ReadDataLogCount(s, f); },
        [](const DataLogRecord& r, int, ReportSink& sink) {
          DescribeDataLogReport(r, ReportTarget::TextFile, sink);
        });
  });
  Guarded(dialogs, outDir, kExceedance, result, [&](const StepFiles& files) {
    return FlightStep(
        state, dialogs, result, aircraftDir, outDir, files, state.ExceedanceLogCount, state.ExceedanceLogNumber,
        current.xcd, [](ProgramState& s, const fs::path& f) { return ReadExceedanceLogCount(s, f); },
        [](const ExceedanceRecord& r, int n, ReportSink& sink) {
          DescribeExceedanceReport(r, n, ReportTarget::TextFile, sink);
        });
  });
  Guarded(dialogs, outDir, kFault, result, [&](const StepFiles& files) {
    return FlightStep(
        state, dialogs, result, aircraftDir, outDir, files, state.FaultLogCount, state.FaultLogNumber, current.fault,
        [](ProgramState& s, const fs::path& f) { return ReadFaultLogCount(s, f); },
        [](const FaultRecord& r, int n, ReportSink& sink) {
          DescribeFaultReport(r, n, ReportTarget::TextFile, sink);
        });
  });
  Guarded(dialogs, outDir, kTrend, result, [&](const StepFiles& files) {
    return FlightStep(
        state, dialogs, result, aircraftDir, outDir, files, state.TrendLogCount, state.TrendLogNumber, current.trend,
        [](ProgramState& s, const fs::path& f) { return ReadTrendLogCount(s, f); },
        [](const TrendRecord& r, int n, ReportSink& sink) {
          DescribeTrendReport(r, n, ReportTarget::TextFile, sink);
        });
  });
  Guarded(dialogs, outDir, kCumulative, result, [&](const StepFiles& files) {
    return RecordStep(state, dialogs, result, aircraftDir, outDir, files, state.CumulativeLogPath,
                      current.cumulative, LoadCumulativeLog, WriteCumulativeText);
  });
  Guarded(dialogs, outDir, kSetup, result, [&](const StepFiles& files) {
    return RecordStep(state, dialogs, result, aircraftDir, outDir, files, state.SetupLogPath, current.setup,
                      LoadSetupLog, WriteSetupText);
  });
  return result;
}

}  // namespace tavo
