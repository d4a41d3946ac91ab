// Data log chart numbers: channel series in sheet units and the value under the cursor.

#include <gtest/gtest.h>

#include <cmath>

#include "core/charts/data_log_channels.h"

namespace tavo {
namespace {

DataWindow Fixture() {
  DataWindow w;
  for (std::size_t i = 0; i < 180; ++i) w.fourHertz[i].leftNg = static_cast<std::int16_t>(1900 + i);
  w.fourHertz[3].leftEgt = 712;
  w.fourHertz[2].rightQl = 55.5f;
  for (std::size_t i = 0; i < 45; ++i) w.oneHertz[i].oat = static_cast<std::int16_t>(-35 + i);
  w.oneHertz[2].pedalPosition = OneHertzSample::kInvalidPedalPosition;
  w.oneHertz[3].pedalPosition = -32767;
  w.oneHertz[44].pressureAltitude = 4500;
  return w;
}

TEST(DataLogChannels, EveryChannelHasItsRateAndAUniqueKey) {
  int fast = 0, slow = 0;
  for (const auto& channel : DataLogChannels()) {
    EXPECT_EQ(FindDataLogChannel(channel.key), &channel);
    (channel.samplesPerSecond == 4 ? fast : slow)++;
  }
  EXPECT_EQ(fast, 10);  // the columns of sheet 1
  EXPECT_EQ(slow, 14);  // sheets 2 and 3
  EXPECT_EQ(FindDataLogChannel("nothing"), nullptr);
}

TEST(DataLogChannels, SeriesAreScaledLikeTheSheets) {
  const DataWindow w = Fixture();
  const auto ng = BuildChannelSeries(*FindDataLogChannel("leftNg"), w);
  ASSERT_EQ(ng.times.size(), 180u);
  EXPECT_DOUBLE_EQ(ng.times[179], 44.75);
  EXPECT_DOUBLE_EQ(ng.values[42], 97.1);  // 1942 / 20
  const auto oat = BuildChannelSeries(*FindDataLogChannel("oat"), w);
  ASSERT_EQ(oat.times.size(), 45u);
  EXPECT_DOUBLE_EQ(oat.times[44], 44.0);
  EXPECT_DOUBLE_EQ(oat.values[0], -3.5);
  const auto pedal = BuildChannelSeries(*FindDataLogChannel("pdlpos"), w);
  EXPECT_TRUE(std::isnan(pedal.values[2]));  // 0x8000: not valid, a gap in the line
  EXPECT_DOUBLE_EQ(pedal.values[3], -32767);
}

TEST(DataLogChannels, ValueAtTimeIsTheNearestSample) {
  const DataWindow w = Fixture();
  const auto& egt = *FindDataLogChannel("leftEgt");
  const auto& ql = *FindDataLogChannel("rightQl");
  const auto& alt = *FindDataLogChannel("pressAlt");
  const auto& pedal = *FindDataLogChannel("pdlpos");
  EXPECT_EQ(ChannelValueAt(egt, w, 0.75), 712.0);    // sample 3 is taken at 0.75 s
  EXPECT_EQ(ChannelValueAt(egt, w, 0.85), 712.0);
  EXPECT_EQ(ChannelValueAt(egt, w, 0.875), 712.0);   // half-way: the earlier sample
  EXPECT_EQ(ChannelValueAt(egt, w, 0.9), 0.0);       // nearer to the sample of 1.0 s
  EXPECT_EQ(ChannelValueAt(egt, w, 0.65), 712.0);
  EXPECT_EQ(ChannelValueAt(ql, w, 0.5), 55.5);
  EXPECT_EQ(ChannelValueAt(alt, w, 44.9), 4500.0);   // the last 1 Hz sample lasts to 45 s
  EXPECT_FALSE(ChannelValueAt(alt, w, 45.0));
  EXPECT_FALSE(ChannelValueAt(egt, w, 45.0));
  EXPECT_FALSE(ChannelValueAt(egt, w, -0.1));
  EXPECT_FALSE(ChannelValueAt(egt, w, std::nan("")));
  EXPECT_FALSE(ChannelValueAt(pedal, w, 2.4));       // sample 2 is not valid
  EXPECT_EQ(ChannelValueAt(pedal, w, 2.6), -32767.0);
}

}  // namespace
}  // namespace tavo
