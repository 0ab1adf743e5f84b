// Loading the settings file into the store.
#pragma once

#include <optional>
#include <string>

#include "io/channels.h"
#include "model/store.h"

namespace qv {

struct SettingsError {
  std::string file;
  int line = 0;  // 0 when the file itself could not be read
  std::string reason;
  std::string describe() const;  // "FILE:LINE: REASON"
};

// Adds every entry of the settings text to the store, in order. Stops at the first invalid
// line and reports it; the entries of the lines before it stay in the store. The format: one
// `kind(arguments)` per line, blanks between tokens, ";" starting a comment (see Qorvanel.ini).
// The text is read in the encoding its first `encoding` entry names. The autorun file and the
// directories of texts 83, 84 and 86 are taken relative to `directory` unless they are
// absolute; empty means as written (relative to the current directory).
std::optional<SettingsError> load_settings(Store& store, LineSource& input,
                                           const std::string& file_name,
                                           const std::string& directory = "");
// Reads the named file; a missing or unreadable file is reported as an error at line 0.
std::optional<SettingsError> loadsettings(Store& store, const std::string& path = "Qorvanel.ini",
                                          const std::string& directory = "");

}  // namespace qv
