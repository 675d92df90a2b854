// The OS credential store as the secure_* commands see it: text values by key under one service
// name. Each OS adapter (Secret Service on Linux, Credential Manager on Windows) implements it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "result.h"

namespace kestrine::core {

inline constexpr std::string_view kCredentialService = "com.tamselworks.kestrine.desktop";

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // Nothing stored under the key is not a failure: the value is then empty (std::nullopt).
  [[nodiscard]] virtual Result<std::optional<std::string>> get(std::string_view key) = 0;
  [[nodiscard]] virtual Result<void> set(std::string_view key, std::string_view value) = 0;
  // Deleting a key that holds nothing succeeds.
  [[nodiscard]] virtual Result<void> remove(std::string_view key) = 0;
};

}  // namespace kestrine::core
