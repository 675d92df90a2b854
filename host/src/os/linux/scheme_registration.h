// Registers Kestrine with the user's desktop: its launcher (a .desktop entry in the user's data
// folder, shown in the application menu and handling x-scheme-handler/kestrine), its icon in the
// user's hicolor icon theme, and the entry as the default kestrine:// handler in mimeapps.list.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/result.h"

namespace kestrine::os {

struct UserFolders {
  std::filesystem::path data_home;    // $XDG_DATA_HOME or ~/.local/share
  std::filesystem::path config_home;  // $XDG_CONFIG_HOME or ~/.config
};

// One size of the application's icon.
struct IconImage {
  int size;  // width and height in pixels
  std::string png;
};

[[nodiscard]] core::Result<UserFolders> user_folders_from_environment();

// `mimeapps` with `desktop_id` as the default for `mime_type`; everything else is kept.
[[nodiscard]] std::string with_default_handler(std::string_view mimeapps, std::string_view mime_type,
                                               std::string_view desktop_id);

// Writes what changed of the icons, the entry and the default handler; the entry starts `executable`.
[[nodiscard]] core::Result<void> register_desktop_entry(const UserFolders& folders,
                                                        const std::filesystem::path& executable,
                                                        std::span<const IconImage> icons);

}  // namespace kestrine::os
