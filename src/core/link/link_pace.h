#pragma once
// How long a receive waits. Fixed: one whole receive wait per frame, whatever the unit does
// (what the unit was built for, the default). Fast: a receive ends as soon as the frame whose
// length byte it has read is complete; the receive wait stays the longest wait.

#include <optional>
#include <string_view>

namespace tavo {

enum class LinkPace { Fixed, Fast };

// "fixed" or "fast", as the settings and the command line spell it.
std::string_view LinkPaceName(LinkPace pace);
std::optional<LinkPace> ParseLinkPace(std::string_view name);

}  // namespace tavo
