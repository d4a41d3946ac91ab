#pragma once
// The heading shared by the exceedance, trend and fault reports: the empty first line, the
// title and its rule, then the "PARAMETER" / "RANGE OF VALUES" heading. On paper the first
// line and the rules are left out and the title, the blank line after it and the heading are
// underlined instead.

#include <string>
#include <string_view>

#include "core/logs/common/report_lines.h"

namespace tavo {

inline void ReportHeading(ReportLines& out, std::string_view firstLine, std::string_view title, int valueColumn) {
  out.underscores({{35, firstLine}});  // the empty first line exists only in the file
  out.underlined({{35, title}});
  out.underscores({{35, std::string(title.size(), '_')}});
  out.underlined({{10, ""}, {valueColumn, ""}});
  out.underlined({{10, "PARAMETER"}, {valueColumn, "RANGE OF VALUES"}});
  out.underscores({{10, "_________"}, {valueColumn, "_______________"}});
  out.line({{10, ""}, {valueColumn, ""}});
}

}  // namespace tavo
