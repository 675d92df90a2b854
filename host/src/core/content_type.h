// The Content-Type the page gets for an embedded file, chosen by its extension.
#pragma once

#include <string_view>

namespace kestrine::core {

// "application/octet-stream" for extensions the table does not know.
[[nodiscard]] std::string_view content_type(std::string_view path);

}  // namespace kestrine::core
