#pragma once
// The numbers behind the data log chart: each recorded parameter of a capture window as a
// series against seconds from the window's start (four-hertz samples every 0.25 s, one-hertz
// samples every second), in the units the data sheets show, and its value at a chosen time.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/logs/flight/data_log_record.h"

namespace tavo {

struct DataLogChannel {
  std::string_view key;   // stable name: picker entries, tests
  std::string_view name;  // what the chart's legend says
  std::string_view unit;
  int samplesPerSecond;   // 4 or 1
  // The sample's value in its unit; nothing where the unit marks it not valid.
  std::optional<double> (*value)(const DataWindow& window, std::size_t sample);

  std::size_t samples() const { return samplesPerSecond == 4 ? 180 : 45; }
  double sampleTime(std::size_t sample) const { return static_cast<double>(sample) / samplesPerSecond; }
};

// Every channel: the four-hertz ones first, in the order of the data sheets.
std::span<const DataLogChannel> DataLogChannels();
const DataLogChannel* FindDataLogChannel(std::string_view key);

struct ChannelSeries {
  std::vector<double> times;   // seconds from the window's start
  std::vector<double> values;  // NaN where a sample is not valid (a gap in the line)
};

ChannelSeries BuildChannelSeries(const DataLogChannel& channel, const DataWindow& window);

// The value shown at `seconds` from the window's start: the sample taken nearest to it (the
// earlier one when two are as near). Nothing before the window's start, from its end (the
// last sample's period) on, or where that sample is not valid.
std::optional<double> ChannelValueAt(const DataLogChannel& channel, const DataWindow& window, double seconds);

}  // namespace tavo
