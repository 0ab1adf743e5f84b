#include "shell/settings_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "io/channels.h"

namespace qv {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The XDG base directory rules: a relative $XDG_CONFIG_HOME is ignored.
std::string user_config_directory() {
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.starts_with('/')) return config + "/qorvanel/";
  std::string home = environment("HOME");
  if (home.empty()) return "";
  return home + "/.config/qorvanel/";
}

bool is_regular_file(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string installed_data_directory() {
  // The installed tree moves as a whole (a prefix chosen at install time, a package unpacked
  // elsewhere), so the share directory is found from the program's own place.
  std::string program(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) return "";
  program.resize(static_cast<std::size_t>(length));
  std::size_t slash = program.rfind('/');
  if (slash == std::string::npos) return "";
  std::filesystem::path data(program.substr(0, slash + 1) + QV_DATA_FROM_BIN + "/");
  return data.lexically_normal().string();
}

std::vector<std::string> settings_directories() {
  std::vector<std::string> directories{""};
  std::string user = user_config_directory();
  if (!user.empty()) directories.push_back(user);
  std::string installed = installed_data_directory();
  if (!installed.empty()) directories.push_back(installed);
  return directories;
}

std::optional<SettingsPlace> find_settings() {
  for (const std::string& directory : settings_directories()) {
    std::string path = resolve_path(directory + kSettingsName);
    if (is_regular_file(path)) return SettingsPlace{path, directory};
  }
  return std::nullopt;
}

}  // namespace qv
