// The application's icon, embedded as Qt resources in every size the desktop is given.
#pragma once

#include <QIcon>
#include <vector>

#include "os/linux/scheme_registration.h"

namespace kestrine::app {

[[nodiscard]] QIcon application_icon();

// The same sizes as PNG files, for the user's icon theme.
[[nodiscard]] std::vector<os::IconImage> icon_images();

}  // namespace kestrine::app
