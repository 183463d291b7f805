// BenchTable: reads the JSON results of the benchmark programs and prints one table: for every
// counter that has a limit (a counter "<name>" beside "<name>_limit"), the measured value, the
// baseline it was compared with, the value against its limit and whether it stayed within it.
//
//   BenchTable MappingBench.json OrderStoreBench.json ...
//
// A "ratio" row shows the medians "measured_ms" and "baseline_ms" of its benchmark; other rows
// take their unit from the counter's suffix ("_ms", "_mb"). A counter with such a unit and no
// limit is shown for information only (a reference figure beside a ratio, say). Exits with 1 when
// a limit was missed or a benchmark failed, 2 when a file cannot be read.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;

struct Row {
  std::string name;
  std::string measured;
  std::string baseline;
  std::string againstLimit;
  bool passed = false;
  bool information = false;  // no limit: neither passes nor fails
};

std::string fixed(double value, std::string_view unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return std::string(text) + (unit.empty() ? "" : " ") + std::string(unit);
}

// "BM_StartToFirstScreen/iterations:20/manual_time" reads "StartToFirstScreen".
std::string shortName(std::string name) {
  if (name.starts_with("BM_")) name.erase(0, 3);
  return name.substr(0, name.find('/'));
}

std::string_view unitOf(std::string_view counter) {
  if (counter.ends_with("_ms")) return "ms";
  if (counter.ends_with("_mb")) return "MB";
  return "";
}

// A figure with a unit that is not one of a ratio's two medians.
bool isInformation(std::string_view counter) {
  return !unitOf(counter).empty() && counter != "measured_ms" && counter != "baseline_ms" &&
         !counter.ends_with("_limit");
}

std::vector<Row> rowsOf(const json& benchmark) {
  const std::string name = shortName(benchmark.value("name", ""));
  if (benchmark.value("error_occurred", false)) {
    return {{name, "-", "-", "error: " + benchmark.value("error_message", ""), false}};
  }
  std::vector<Row> rows;
  for (const auto& [key, value] : benchmark.items()) {
    const std::string limitKey = key + "_limit";
    if (!value.is_number()) continue;
    if (!benchmark.contains(limitKey)) {
      if (isInformation(key)) {
        rows.push_back({name + " " + key, fixed(value.get<double>(), unitOf(key)), "-", "-",
                        true, true});
      }
      continue;
    }
    const double measured = value.get<double>();
    const double limit = benchmark[limitKey].get<double>();
    Row row{name + (key == "ratio" ? "" : " " + key), fixed(measured, unitOf(key)), "-",
            fixed(measured, "") + " / " + fixed(limit, unitOf(key)), measured <= limit};
    if (key == "ratio") {
      row.measured = fixed(benchmark.value("measured_ms", 0.0), "ms");
      row.baseline = fixed(benchmark.value("baseline_ms", 0.0), "ms");
      row.againstLimit = fixed(measured, "x") + " / " + fixed(limit, "x");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<std::vector<Row>> rowsOfFile(const std::string& path) {
  std::ifstream in(path);
  const json results = json::parse(in, nullptr, false);
  if (results.is_discarded() || !results.contains("benchmarks")) return std::nullopt;
  std::vector<Row> rows;
  for (const json& benchmark : results["benchmarks"]) {
    for (Row& row : rowsOf(benchmark)) rows.push_back(std::move(row));
  }
  return rows;
}

void print(const std::vector<Row>& rows) {
  std::printf("%-36s %12s %12s %24s  %s\n", "benchmark", "measured", "baseline", "value / limit",
              "result");
  for (const Row& row : rows) {
    std::printf("%-36s %12s %12s %24s  %s\n", row.name.c_str(), row.measured.c_str(),
                row.baseline.c_str(), row.againstLimit.c_str(),
                row.information ? "info" : row.passed ? "pass" : "FAIL");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Row> rows;
  for (const char* path : std::span(argv, static_cast<std::size_t>(argc)).subspan(1)) {
    std::optional<std::vector<Row>> read = rowsOfFile(path);
    if (!read) {
      std::cerr << "BenchTable: cannot read the results in " << path << '\n';
      return 2;
    }
    rows.insert(rows.end(), read->begin(), read->end());
  }
  print(rows);
  for (const Row& row : rows) {
    if (!row.passed) return 1;
  }
  return 0;
}
