// The values a site writes into the settings for the user file's two words and the link's
// pace. The input is a flag byte (bit 0: factoryPassword is set, bit 1: resetWord is set),
// then the two values separated by a NUL byte. A word is used only when someone could type it
// at the login (1 to 12 printable ASCII characters), else its built-in word is, with one
// message naming the setting; the fresh user file made from the words reads back as written.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/link/link_pace.h"
#include "core/shell/site_secrets.h"
#include "fuzz_sandbox.h"

namespace tavo::fuzz {
namespace {

bool Typeable(const std::string& word) {
  return !word.empty() && word.size() <= kPasswordMaxLength &&
         std::all_of(word.begin(), word.end(), [](unsigned char c) { return c >= 0x20 && c <= 0x7e; });
}

// The word used for one setting: the site's when typeable, else the built-in one.
void CheckWord(const std::optional<std::string>& given, const std::string& used, std::string_view builtIn) {
  if (given && Typeable(*given))
    Require(used == *given, "a typeable word was refused");
  else
    Require(used == builtIn, "an untypeable word was used");
}

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nul = text.find('\0');
  std::optional<std::string> factory, reset;
  if ((data[0] & 1) != 0) factory = text.substr(0, nul);
  if ((data[0] & 2) != 0) reset = nul == std::string::npos ? std::string() : text.substr(nul + 1);

  const SiteUserFileSecrets site = CheckSiteUserFileSecrets(factory, reset);
  CheckWord(factory, site.secrets.factoryPassword, kDefaultFactoryPassword);
  CheckWord(reset, site.secrets.resetWord, kDefaultResetWord);
  const std::size_t refused = (factory && !Typeable(*factory)) + (reset && !Typeable(*reset));
  Require(site.refusals.size() == refused, "not one message per refused setting");

  const UserTableType table = DefaultUserTable(site.secrets);
  const auto encoded = EncodeUserTable(table);
  const auto decoded = DecodeUserTable(encoded);
  Require(decoded && EncodeUserTable(*decoded) == encoded, "the fresh user file does not read back");

  const auto pace = ParseLinkPace(text);
  if (pace) Require(ParseLinkPace(LinkPaceName(*pace)) == pace, "a pace does not read back from its name");
  return 0;
}
