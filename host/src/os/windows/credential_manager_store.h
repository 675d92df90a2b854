// Secrets in Windows Credential Manager: one generic credential of the current user per key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/credential_store.h"

namespace kestrine::os::windows {

// The target name that finds a key's credential: the key, a full stop and the service name.
// Earlier runs wrote their secrets under this name, so it must never change.
[[nodiscard]] std::string credential_target_name(std::string_view key, std::string_view service);

// The user name of each credential is the key, and its secret the value's UTF-16LE bytes.
// Keys and values past Credential Manager's documented limits fail here, before the system is
// asked, so that every Windows version (and Wine) refuses the same entries.
class CredentialManagerStore final : public core::CredentialStore {
 public:
  explicit CredentialManagerStore(std::string_view service = core::kCredentialService);

  [[nodiscard]] core::Result<std::optional<std::string>> get(std::string_view key) override;
  [[nodiscard]] core::Result<void> set(std::string_view key, std::string_view value) override;
  [[nodiscard]] core::Result<void> remove(std::string_view key) override;

 private:
  std::string service_;
};

}  // namespace kestrine::os::windows
