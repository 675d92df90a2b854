#include "os/linux/secret_service_store.h"

#include <memory>

#include <libsecret/secret.h>

#include "core/url_text.h"

namespace kestrine::os::linux_os {
namespace {

// Items are matched by their attributes only, so entries written under another schema name by a
// future version are still found.
const SecretSchema* schema() {
  static const SecretSchema kSchema = {
      "com.tamselworks.kestrine.desktop.Secret",
      SECRET_SCHEMA_DONT_MATCH_NAME,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &kSchema;
}

struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
struct ValueUnref {
  void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
using ValuePtr = std::unique_ptr<SecretValue, ValueUnref>;

core::Error store_error(GError* raw) {
  ErrorPtr error(raw);
  return core::fail(error && error->message ? error->message : "the Secret Service failed");
}

// libsecret takes attribute values as C strings: a NUL would cut the key and reach another entry.
core::Result<std::string> account_for(std::string_view key) {
  if (key.find('\0') != std::string_view::npos) return core::fail("the key contains a NUL character");
  if (!core::is_valid_utf8(key)) return core::fail("the key is not valid UTF-8");
  return std::string(key);
}

// gnome-keyring answers a lookup of a locked entry whose unlock prompt was dismissed as if there
// were no entry, and its deletion as if there were nothing to delete. Whether an entry is there
// at all is asked without unlocking, so without another prompt.
core::Result<bool> entry_exists(const std::string& service, const std::string& account) {
  GError* error = nullptr;
  GList* found = secret_password_search_sync(schema(), SECRET_SEARCH_ALL, nullptr, &error,
                                             "service", service.c_str(), "account",
                                             account.c_str(), nullptr);
  if (error) return store_error(error);
  const bool exists = found != nullptr;
  g_list_free_full(found, g_object_unref);
  return exists;
}

core::Error locked(std::string_view what) {
  return core::fail("the Secret Service keeps this entry locked, so it could not be " +
                    std::string(what));
}

}  // namespace

SecretServiceStore::SecretServiceStore(std::string_view service) : service_(service) {}

core::Result<std::optional<std::string>> SecretServiceStore::get(std::string_view key) {
  core::Result<std::string> account = account_for(key);
  if (!account) return account.error();
  GError* error = nullptr;
  ValuePtr value(secret_password_lookup_binary_sync(schema(), nullptr, &error, "service",
                                                    service_.c_str(), "account",
                                                    account->c_str(), nullptr));
  if (error) return store_error(error);
  if (!value) {
    core::Result<bool> exists = entry_exists(service_, *account);
    if (!exists) return exists.error();
    if (*exists) return locked("read");
    return std::optional<std::string>{};
  }
  gsize length = 0;
  const gchar* bytes = secret_value_get(value.get(), &length);
  std::string secret(bytes, length);
  if (!core::is_valid_utf8(secret)) return core::fail("the stored secret is not valid text");
  return std::optional<std::string>{std::move(secret)};
}

core::Result<void> SecretServiceStore::set(std::string_view key, std::string_view value) {
  core::Result<std::string> account = account_for(key);
  if (!account) return account.error();
  const std::string label = "Kestrine: " + *account;
  // The binary form keeps the value's exact bytes, an embedded NUL included.
  ValuePtr secret(secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain"));
  GError* error = nullptr;
  secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                    secret.get(), nullptr, &error, "service", service_.c_str(),
                                    "account", account->c_str(), nullptr);
  if (error) return store_error(error);
  return {};
}

core::Result<void> SecretServiceStore::remove(std::string_view key) {
  core::Result<std::string> account = account_for(key);
  if (!account) return account.error();
  GError* error = nullptr;
  // FALSE without an error means there was nothing to delete, which counts as success, unless
  // the entry is still there.
  secret_password_clear_sync(schema(), nullptr, &error, "service", service_.c_str(), "account",
                             account->c_str(), nullptr);
  if (error) return store_error(error);
  core::Result<bool> remains = entry_exists(service_, *account);
  if (!remains) return remains.error();
  if (*remains) return locked("deleted");
  return {};
}

}  // namespace kestrine::os::linux_os
