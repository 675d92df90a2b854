// Registers the kestrine:// scheme for the current user: a .desktop entry in the user's data folder
// that handles x-scheme-handler/kestrine, made the default handler in the user's mimeapps.list.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"

namespace kestrine::os {

struct UserFolders {
  std::filesystem::path data_home;    // $XDG_DATA_HOME or ~/.local/share
  std::filesystem::path config_home;  // $XDG_CONFIG_HOME or ~/.config
};

[[nodiscard]] core::Result<UserFolders> user_folders_from_environment();

// The text of the .desktop entry that starts `executable` with the link as its one argument.
[[nodiscard]] std::string desktop_entry(const std::filesystem::path& executable);

// `mimeapps` with `desktop_id` as the default for `mime_type`; everything else is kept.
[[nodiscard]] std::string with_default_handler(std::string_view mimeapps, std::string_view mime_type,
                                               std::string_view desktop_id);

[[nodiscard]] core::Result<void> register_scheme(const UserFolders& folders, const std::filesystem::path& executable);

}  // namespace kestrine::os
