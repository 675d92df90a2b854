/*
 * Registers the three secure_* handlers, each capturing the store by reference.
 */
#include "credential_commands.h"

#include "command_arguments.h"

namespace kestrine::core {

// Each handler reads its text arguments, calls the store, and passes the store's errors through
// unchanged. Success is null, or the stored text for secure_get.
Result<void> register_credential_commands(CommandDispatcher& dispatcher, CredentialStore& store) {
  Result<void> get = dispatcher.register_handler(
      "secure_get", [&store](const nlohmann::json& args) -> Result<nlohmann::json> {
        Result<std::string> key = text_argument("secure_get", args, "key");
        if (!key) return key.error();
        Result<std::optional<std::string>> value = store.get(*key);
        if (!value) return value.error();
        // An empty result from the store is a success and becomes JSON null, not an error.
        if (!value->has_value()) return nlohmann::json(nullptr);
        return nlohmann::json(std::move(**value));
      });
  // Registration stops at the first failure, so any handlers registered before it stay registered.
  if (!get) return get;

  Result<void> set = dispatcher.register_handler(
      "secure_set", [&store](const nlohmann::json& args) -> Result<nlohmann::json> {
        Result<std::string> key = text_argument("secure_set", args, "key");
        if (!key) return key.error();
        // The key is checked before the value, so a request missing both reports the key.
        Result<std::string> value = text_argument("secure_set", args, "value");
        if (!value) return value.error();
        if (Result<void> stored = store.set(*key, *value); !stored) return stored.error();
        return nlohmann::json(nullptr);
      });
  if (!set) return set;

  return dispatcher.register_handler(
      "secure_delete", [&store](const nlohmann::json& args) -> Result<nlohmann::json> {
        Result<std::string> key = text_argument("secure_delete", args, "key");
        if (!key) return key.error();
        if (Result<void> removed = store.remove(*key); !removed) return removed.error();
        return nlohmann::json(nullptr);
      });
}

}  // namespace kestrine::core
