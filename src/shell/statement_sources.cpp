/*
 * Opens the command line's statement sources in order and builds the reporting for each opened
 * source. The RunStyle from reporting_style prints each problem as NAME:LINE, with the source's
 * line offset added to the line.
 */
#include "shell/statement_sources.h"

#include <algorithm>
#include <cstdio>

namespace qv {

std::optional<std::vector<OpenedSource>> open_sources(const std::vector<StatementSource>& sources,
                                                      TextEncoding encoding, std::string& problem) {
  std::vector<OpenedSource> opened;
  int statement_lines = 0;
  for (const StatementSource& source : sources) {
    switch (source.kind) {
      case StatementSource::Kind::file: {
        std::string reason;
        auto file = FileLineSource::open(source.value, reason, encoding);
        if (!file) {
          problem = "cannot open statement file \"" + source.value + "\": " + reason;
          // The first source that fails ends the whole call, and the sources opened before it are
          // dropped with the vector.
          return std::nullopt;
        }
        opened.push_back({source.value, 0, std::move(file)});
        break;
      }
      case StatementSource::Kind::standard_input:
        opened.push_back({"<stdin>", 0, FileLineSource::borrow(stdin, encoding)});
        break;
      case StatementSource::Kind::text: {
        // Typed on the command line, so in the terminal's encoding, which the settings name.
        std::string text = decode_text(source.value, encoding);
        // Only -e texts advance statement_lines: the texts "a\nb" and then "c" get offsets 0 and
        // 2, so all their lines are numbered as one text.
        int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        opened.push_back(
            {"-e", statement_lines, std::make_unique<StringLineSource>(std::move(text))});
        statement_lines += lines;
        break;
      }
    }
  }
  return opened;
}

void report_on_standard_error(const std::string& name, int line, const std::string& message,
                              TextEncoding encoding) {
  std::string text = name + ":" + std::to_string(line) + ": " + encode_text(message, encoding);
  std::fprintf(stderr, "%s\n", text.c_str());
}

RunStyle reporting_style(const OpenedSource& source, TextEncoding encoding, int& problems) {
  RunStyle style;
  // The callback keeps references to source and problems, so both must outlive the returned style.
  style.problem = [&source, encoding, &problems](int line, const std::string& message) {
    ++problems;
    report_on_standard_error(source.name, source.line_offset + line, message, encoding);
  };
  return style;
}

}  // namespace qv
