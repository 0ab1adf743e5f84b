// The statements of the command line, opened before any of them runs, and the reports of the
// ones that went wrong.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eval/statement_runner.h"
#include "io/channels.h"
#include "io/text_encoding.h"
#include "shell/command_line.h"

namespace qv {

struct OpenedSource {
  std::string name;     // in reports: the file name, "<stdin>" or "-e"
  int line_offset = 0;  // added to its line numbers (the -e statements count as one text)
  std::unique_ptr<LineSource> lines;
};

// Opens every source; on failure sets `problem` to a message for the user and returns
// nothing, so that no statement runs and no results file is touched.
std::optional<std::vector<OpenedSource>> open_sources(const std::vector<StatementSource>& sources,
                                                      TextEncoding encoding, std::string& problem);

// Writes "NAME:LINE: MESSAGE" on standard error, the message in `encoding`.
void report_on_standard_error(const std::string& name, int line, const std::string& message,
                              TextEncoding encoding);

// Reports every problem of a source on standard error and counts it.
RunStyle reporting_style(const OpenedSource& source, TextEncoding encoding, int& problems);

}  // namespace qv
