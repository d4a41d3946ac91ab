/*
 * Converts a link pace to and from its setting name; ParseLinkPace matches exactly, so any other
 * spelling, such as "Fast", gives nullopt.
 */
#include "core/link/link_pace.h"

namespace tavo {

std::string_view LinkPaceName(LinkPace pace) { return pace == LinkPace::Fast ? "fast" : "fixed"; }

std::optional<LinkPace> ParseLinkPace(std::string_view name) {
  if (name == "fixed") return LinkPace::Fixed;
  if (name == "fast") return LinkPace::Fast;
  return std::nullopt;
}

}  // namespace tavo
