// Secrets in the freedesktop Secret Service (GNOME Keyring, KWallet) through libsecret: one item
// per key, found by the attributes service = the application identifier and account = the key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/credential_store.h"

namespace kestrine::os::linux_os {

// Every call goes to the service over D-Bus and blocks until it answers, so call it off the main
// thread. Without a session bus or a running service every call fails with libsecret's text.
class SecretServiceStore final : public core::CredentialStore {
 public:
  explicit SecretServiceStore(std::string_view service = core::kCredentialService);

  [[nodiscard]] core::Result<std::optional<std::string>> get(std::string_view key) override;
  [[nodiscard]] core::Result<void> set(std::string_view key, std::string_view value) override;
  [[nodiscard]] core::Result<void> remove(std::string_view key) override;

 private:
  std::string service_;
};

}  // namespace kestrine::os::linux_os
