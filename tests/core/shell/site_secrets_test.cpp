/*
 * Checks how the two user-file secrets from the site settings are validated. The first argument is
 * the factory password and the second the reset word. A missing setting keeps the built-in word
 * silently. An empty, overlong or non-printable value keeps the built-in word too, and adds one
 * refusal message naming that setting.
 */
#include "core/shell/site_secrets.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(SiteUserFileSecrets, RefusedWordsFallBackToTheBuiltInOnesWithAMessageNamingTheSetting) {
  struct Row {
    std::optional<std::string> word;
    const char* resetWord;  // the word used
    const char* refusal;    // the message, or nothing
  };
  // Rows pin the boundaries: 12 characters pass and 13 are refused. A 300-character word gives the
  // same single message. Nullopt falls back silently, while an empty string is refused with a
  // message.
  const Row rows[] = {
      {std::nullopt, "MARIGOLD", nullptr},
      {"TULIP 7-b", "TULIP 7-b", nullptr},
      {"ABCDEFGHIJKL", "ABCDEFGHIJKL", nullptr},  // 12 characters: the longest an entry takes
      {"", "MARIGOLD", "The setting [users] resetWord is empty; the built-in word is used instead"},
      {"ABCDEFGHIJKLM", "MARIGOLD",
       "The setting [users] resetWord is longer than 12 characters; the built-in word is used instead"},
      {std::string(300, 'A'), "MARIGOLD",
       "The setting [users] resetWord is longer than 12 characters; the built-in word is used instead"},
      {"\xc3\xa9t\xc3\xa9", "MARIGOLD",
       "The setting [users] resetWord holds characters other than printable ASCII; the built-in word is used instead"},
      {"TAB\tWORD", "MARIGOLD",
       "The setting [users] resetWord holds characters other than printable ASCII; the built-in word is used instead"},
  };
  for (const Row& row : rows) {
    // The factory password is not given in any row, so it keeps its built-in value throughout.
    const SiteUserFileSecrets site = CheckSiteUserFileSecrets(std::nullopt, row.word);
    EXPECT_EQ(site.secrets.resetWord, row.resetWord);
    EXPECT_EQ(site.secrets.factoryPassword, "ROTOR-900");
    // A refusal yields exactly one message; an accepted or absent word yields none.
    EXPECT_EQ(site.refusals, row.refusal ? std::vector<std::string>{row.refusal} : std::vector<std::string>{});
  }
}

TEST(SiteUserFileSecrets, EachSettingIsCheckedOnItsOwn) {
  // A refused factory password leaves an acceptable reset word in use, and only the one refusal is
  // reported.
  const SiteUserFileSecrets site = CheckSiteUserFileSecrets("", "TULIP");
  EXPECT_EQ(site.secrets.factoryPassword, "ROTOR-900");
  EXPECT_EQ(site.secrets.resetWord, "TULIP");
  EXPECT_EQ(site.refusals, std::vector<std::string>{
                               "The setting [users] factoryPassword is empty; the built-in word is used instead"});
}

}  // namespace
}  // namespace tavo
