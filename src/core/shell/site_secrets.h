#pragma once
// The user file's two built-in words as a site sets them. A word that is empty, longer than a
// password entry takes (12) or holds anything but printable ASCII would give an account nobody
// can log in to, or one without a password: it is refused with a message naming the setting,
// and the built-in word is used instead.

#include <optional>
#include <string>
#include <vector>

#include "core/shell/user_file.h"

namespace tavo {

struct SiteUserFileSecrets {
  UserFileSecrets secrets;
  std::vector<std::string> refusals;  // one message per refused setting
};

// The words set (nothing: not set), checked.
SiteUserFileSecrets CheckSiteUserFileSecrets(const std::optional<std::string>& factoryPassword,
                                             const std::optional<std::string>& resetWord);

}  // namespace tavo
