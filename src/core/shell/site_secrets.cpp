#include "core/shell/site_secrets.h"

#include <string_view>

namespace tavo {
namespace {

// Why `word` cannot be a built-in word of the user file; empty when it can.
std::string UserFileWordFault(std::string_view word) {
  if (word.empty()) return "is empty";
  for (const unsigned char c : word)
    if (c < 0x20 || c > 0x7e) return "holds characters other than printable ASCII";
  if (word.size() > kPasswordMaxLength) return "is longer than " + std::to_string(kPasswordMaxLength) + " characters";
  return {};
}

// Takes the site's `word` into `secret` unless it is refused, then says why in `refusals`.
void TakeSiteWord(const std::optional<std::string>& word, std::string_view setting, std::string& secret,
                  std::vector<std::string>& refusals) {
  if (!word) return;
  if (const std::string fault = UserFileWordFault(*word); !fault.empty()) {
    refusals.push_back("The setting [users] " + std::string(setting) + " " + fault + "; the built-in word is used instead");
    return;
  }
  secret = *word;
}

}  // namespace

SiteUserFileSecrets CheckSiteUserFileSecrets(const std::optional<std::string>& factoryPassword,
                                             const std::optional<std::string>& resetWord) {
  SiteUserFileSecrets site;
  TakeSiteWord(factoryPassword, "factoryPassword", site.secrets.factoryPassword, site.refusals);
  TakeSiteWord(resetWord, "resetWord", site.secrets.resetWord, site.refusals);
  return site;
}

}  // namespace tavo
