// Where the settings file is found: wherever the user is, then the user's own, then the
// installed defaults.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kSettingsName = "Qorvanel.ini";

struct SettingsPlace {
  std::string path;
  // The directory the files it names are relative to; empty for the current directory.
  std::string directory;
};

// The places looked at, in order: the current directory, $XDG_CONFIG_HOME/qorvanel (else
// ~/.config/qorvanel), and the installed share directory beside the program
// (<prefix>/share/qorvanel). Each ends in "/" except the first, which is empty.
std::vector<std::string> settings_directories();

// The first place that holds Qorvanel.ini (its name compared case-blind); nothing when none
// does.
std::optional<SettingsPlace> find_settings();

// The installed share directory of the running program, ending in "/"; empty when the
// program's own path cannot be learned.
std::string installed_data_directory();

}  // namespace qv
