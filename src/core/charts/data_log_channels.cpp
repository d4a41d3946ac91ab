/*
 * Maps each recorded parameter of a capture window to a channel: a key, a legend name, a unit, a
 * rate, and a function that reads sample i from the four- or one-hertz arrays of a DataWindow. The
 * channels form a fixed constexpr table that DataLogChannels exposes and FindDataLogChannel
 * searches by key. BuildChannelSeries walks every sample of a channel into parallel time and value
 * vectors. ChannelValueAt turns a time in seconds into the nearest sample index and reads that one
 * value.
 */
#include "core/charts/data_log_channels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>


namespace tavo {
namespace {

// Field is a pointer to member, so one template covers every raw four-hertz parameter. The index i
// is not range-checked here.
template <auto Field>
std::optional<double> Fast(const DataWindow& w, std::size_t i) {
  return static_cast<double>(w.fourHertz[i].*Field);
}
// The field holds twentieths of a percent: a raw 1900 reads 95.0.
template <auto Field>
std::optional<double> FastTwentieths(const DataWindow& w, std::size_t i) {
  return w.fourHertz[i].*Field / 20.0;  // as TwentiethsToPercent, in double precision
}
template <auto Field>
std::optional<double> Slow(const DataWindow& w, std::size_t i) {
  return static_cast<double>(w.oneHertz[i].*Field);
}
// OAT is held in tenths of a degree: a raw -125 reads -12.5 C.
std::optional<double> Oat(const DataWindow& w, std::size_t i) { return w.oneHertz[i].oat / 10.0; }
std::optional<double> PedalPosition(const DataWindow& w, std::size_t i) {
  const std::int16_t raw = w.oneHertz[i].pedalPosition;
  // The invalid marker yields nothing, which BuildChannelSeries turns into a NaN gap.
  if (raw == OneHertzSample::kInvalidPedalPosition) return std::nullopt;
  return static_cast<double>(raw);
}

// Four-hertz channels come first, then one-hertz ones, as DataLogChannels promises. The array size
// must match the number of entries.
constexpr std::array<DataLogChannel, 24> kChannels{{
    {"leftNg", "Left Ng", "%", 4, &FastTwentieths<&FourHertzSample::leftNg>},
    {"rightNg", "Right Ng", "%", 4, &FastTwentieths<&FourHertzSample::rightNg>},
    {"leftNp", "Left Np", "%", 4, &FastTwentieths<&FourHertzSample::leftNp>},
    {"rightNp", "Right Np", "%", 4, &FastTwentieths<&FourHertzSample::rightNp>},
    {"nr", "Nr", "%", 4, &Fast<&FourHertzSample::nr>},
    {"leftQl", "Left Ql", "%", 4, &Fast<&FourHertzSample::leftQl>},
    {"rightQl", "Right Ql", "%", 4, &Fast<&FourHertzSample::rightQl>},
    {"leftEgt", "Left EGT", "C", 4, &Fast<&FourHertzSample::leftEgt>},
    {"rightEgt", "Right EGT", "C", 4, &Fast<&FourHertzSample::rightEgt>},
    {"clp", "CLP", "%", 4, &Fast<&FourHertzSample::clp>},
    {"leftEot", "Left EOT", "C", 1, &Slow<&OneHertzSample::leftEot>},
    {"rightEot", "Right EOT", "C", 1, &Slow<&OneHertzSample::rightEot>},
    {"leftEop", "Left EOP", "psi", 1, &Slow<&OneHertzSample::leftEop>},
    {"rightEop", "Right EOP", "psi", 1, &Slow<&OneHertzSample::rightEop>},
    {"xot", "XOT", "C", 1, &Slow<&OneHertzSample::xot>},
    {"xop", "XOP", "psi", 1, &Slow<&OneHertzSample::xop>},
    {"leftGen", "Left GEN", "%", 1, &Slow<&OneHertzSample::leftGeneratorLoad>},
    {"rightGen", "Right GEN", "%", 1, &Slow<&OneHertzSample::rightGeneratorLoad>},
    {"batt", "BATT", "VDC", 1, &Slow<&OneHertzSample::batteryVoltage>},
    {"hop1", "HOP1", "psig", 1, &Slow<&OneHertzSample::hop1>},
    {"hop2", "HOP2", "psig", 1, &Slow<&OneHertzSample::hop2>},
    {"pdlpos", "PDLPOS", "%", 1, &PedalPosition},
    {"oat", "OAT", "C", 1, &Oat},
    {"pressAlt", "PRESS ALT", "ft", 1, &Slow<&OneHertzSample::pressureAltitude>},
}};

}  // namespace

std::span<const DataLogChannel> DataLogChannels() { return kChannels; }

// Linear search over the table. An unknown key gives nullptr.
const DataLogChannel* FindDataLogChannel(std::string_view key) {
  for (const auto& channel : kChannels)
    if (channel.key == key) return &channel;
  return nullptr;
}

// Both vectors get exactly samples() entries, 180 at four hertz or 45 at one hertz, so times[i]
// and values[i] always belong to the same sample.
ChannelSeries BuildChannelSeries(const DataLogChannel& channel, const DataWindow& window) {
  ChannelSeries series;
  const std::size_t n = channel.samples();
  series.times.reserve(n);
  series.values.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    series.times.push_back(channel.sampleTime(i));
    series.values.push_back(channel.value(window, i).value_or(std::numeric_limits<double>::quiet_NaN()));
  }
  return series;
}

std::optional<double> ChannelValueAt(const DataLogChannel& channel, const DataWindow& window, double seconds) {
  if (!(seconds >= 0)) return std::nullopt;  // also NaN
  const double position = seconds * channel.samplesPerSecond;  // in samples
  const auto samples = static_cast<double>(channel.samples());
  // The window's end is excluded: 45 s at four hertz is position 180, equal to samples, so nothing
  // is returned.
  if (position >= samples) return std::nullopt;
  // Half-way between two samples goes to the earlier; a small allowance keeps a time given as
  // a sample's own (0.75) on that sample.
  const double nearest = std::min(std::ceil(position - 0.5 - 1e-9), samples - 1);
  return channel.value(window, static_cast<std::size_t>(std::max(nearest, 0.0)));
}

}  // namespace tavo
