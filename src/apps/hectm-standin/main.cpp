// hectm-standin: stands in for the engine maker's trend software (HCTM_LSF.EXE) so that the
// HECTM menu can be tried without it. Started in a drive's "Htrend" directory, it reads
// "load.int" there (standard file, output file, message file, one per CR LF line), checks that
// the standard file exists and holds whole 77-byte records, and writes a short summary into the
// message file: records read, engines, date range.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/safe_file.h"
#include "core/shell/safe_path.h"
#include "core/tools/hectm_standard_file.h"

namespace {

namespace fs = std::filesystem;

// A path from load.int: "X:\dir\file" lies on the drive this program runs from (the parent of
// its "Htrend" directory); any other path is taken as it is.
fs::path HostPath(const std::string& line) {
  if (line.size() >= 3 && line[1] == ':' && (line[2] == '\\' || line[2] == '/')) {
    std::string relative = line.substr(3);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const auto resolved = tavo::ResolveInside(fs::current_path().parent_path(), relative);
    return resolved.value_or(fs::path());
  }
  return line;
}

std::vector<std::string> StartList() {
  const auto list = tavo::ResolveInside(fs::current_path(), "load.int");
  std::ifstream in(list.value_or("load.int"), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// "20YY-MM-DD" from the record's date columns.
std::string RecordDate(const std::string& record) {
  return "20" + record.substr(8, 2) + "-" + record.substr(10, 2) + "-" + record.substr(12, 2);
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The summary of a standard file, or why it cannot be read.
std::string Summary(const fs::path& standardFile) {
  std::ifstream in(standardFile, std::ios::binary);
  if (!in) return "Standard file not found: " + standardFile.string() + "\n";
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t size = tavo::kHectmRecordSize;
  std::ostringstream out;
  out << "Standard file: " << standardFile.string() << "\n";
  if (bytes.size() % size != 0) {
    out << "Not whole " << size << "-byte records: " << bytes.size() << " bytes\n";
    return out.str();
  }
  std::set<std::string> engines;
  std::string first, last;
  for (std::size_t offset = 0; offset < bytes.size(); offset += size) {
    const std::string record = bytes.substr(offset, size);
    if (record.compare(0, 2, "H0") != 0 || record.compare(size - 2, 2, "\r\n") != 0) {
      out << "Record " << offset / size + 1 << " is not a standard record\n";
      return out.str();
    }
    engines.insert(Trimmed(record.substr(2, 6)));
    const std::string date = RecordDate(record);
    if (first.empty() || date < first) first = date;
    if (last.empty() || date > last) last = date;
  }
  out << "Records read: " << bytes.size() / size << "\n";
  out << "Engines: " << engines.size();
  for (const auto& engine : engines) out << (engine == *engines.begin() ? " (" : ", ") << engine;
  out << (engines.empty() ? "" : ")") << "\n";
  if (!first.empty()) out << "Dates: " << first << " to " << last << "\n";
  return out.str();
}

}  // namespace

int main() {
  const std::vector<std::string> lines = StartList();
  if (lines.size() < 3) {
    std::cerr << "hectm-standin: load.int with three lines expected in " << fs::current_path().string() << "\n";
    return 1;
  }
  const fs::path messages = HostPath(lines[2]);
  const std::string text = "HECTM stand-in\n" + Summary(HostPath(lines[0]));
  if (const auto written = tavo::WriteFileAtomically(messages, text); !written) {
    std::cerr << "hectm-standin: " << written.message() << "\n";
    return 1;
  }
  return 0;
}
