/*
 * Keeps secrets in Windows Credential Manager as generic credentials. get, set and remove each
 * start with entry_for, which turns a key and the service name into the target name and user name
 * the system calls use. It also checks them against Credential Manager's limits before any call is
 * made. set stores a value as the raw bytes of its UTF-16 form, and get reads it back through
 * secret_text, which rebuilds the wide string and converts it to UTF-8.
 */
#include "os/windows/credential_manager_store.h"

// clang-format off
#include <windows.h>
#include <wincred.h>
// clang-format on

#include <bit>
#include <cstring>
#include <memory>

#include "os/windows/system_error.h"
#include "os/windows/utf16.h"

namespace kestrine::os::windows {
namespace {

// The memcpy in secret_text and the byte cast in set both rely on wchar_t being two bytes in
// little-endian order.
static_assert(sizeof(wchar_t) == 2 && std::endian::native == std::endian::little,
              "the secret is stored as the raw bytes of a UTF-16LE string");

// Windows 7 and later take secrets of up to 5 * 512 bytes; mingw-w64's wincred.h still carries
// the older 512, which would refuse most bearer tokens.
constexpr size_t kMaxSecretBytes = 5 * 512;

// A key's entry, named as the system wants it.
struct Entry {
  // The name the credential is found by: the key, a full stop and the service, in UTF-16.
  std::wstring target;
  // The key alone, stored as the credential's user name.
  std::wstring user;
};

core::Result<Entry> entry_for(std::string_view key, std::string_view service) {
  auto user = to_utf16(key);
  // A key that is not valid UTF-8 fails here, before any length check.
  if (!user.ok()) return core::fail("key: " + user.error().message);
  auto target = to_utf16(credential_target_name(key, service));
  if (!target.ok()) return core::fail("service name: " + target.error().message);
  // The system takes NUL-terminated names: an embedded NUL would silently cut the name and
  // reach another key's entry.
  if (target->find(L'\0') != std::wstring::npos) return core::fail("key or service name contains a NUL character");
  // Both limits count UTF-16 code units, so each character outside the Basic Multilingual Plane
  // uses two of them.
  if (user->size() > CRED_MAX_USERNAME_LENGTH) {
    return core::fail("key is longer than Credential Manager allows (" + std::to_string(CRED_MAX_USERNAME_LENGTH) +
                      " UTF-16 code units)");
  }
  if (target->size() > CRED_MAX_GENERIC_TARGET_NAME_LENGTH) {
    return core::fail("target name is longer than Credential Manager allows (" +
                      std::to_string(CRED_MAX_GENERIC_TARGET_NAME_LENGTH) + " UTF-16 code units)");
  }
  return Entry{std::move(*target), std::move(*user)};
}

struct CredFreeDeleter {
  void operator()(CREDENTIALW* credential) const { CredFree(credential); }
};

// Turns the blob's byte count into code units; for example, 10 bytes give 5 units. An odd count
// cannot be UTF-16 and fails. An empty blob gives empty text.
core::Result<std::string> secret_text(const BYTE* blob, DWORD size) {
  if (size % sizeof(wchar_t) != 0) return core::fail("stored secret is not UTF-16 text (odd byte count)");
  std::wstring utf16(size / sizeof(wchar_t), L'\0');
  // The copy is skipped for an empty blob, which set stores as a null pointer.
  if (size != 0) std::memcpy(utf16.data(), blob, size);
  auto text = to_utf8(utf16);
  if (!text.ok()) return core::fail("stored secret: " + text.error().message);
  return text;
}

}  // namespace

// For example, key "token" and service "svc" give "token.svc". The key comes first, so a key that
// itself contains a full stop still gives one fixed name.
std::string credential_target_name(std::string_view key, std::string_view service) {
  std::string target;
  target.reserve(key.size() + 1 + service.size());
  target.append(key).append(".").append(service);
  return target;
}

CredentialManagerStore::CredentialManagerStore(std::string_view service) : service_(service) {}

core::Result<std::optional<std::string>> CredentialManagerStore::get(std::string_view key) {
  auto entry = entry_for(key, service_);
  if (!entry.ok()) return entry.error();
  CREDENTIALW* raw = nullptr;
  // The type must match the CRED_TYPE_GENERIC that set writes, or the credential is not found.
  if (!CredReadW(entry->target.c_str(), CRED_TYPE_GENERIC, 0, &raw)) {
    const DWORD code = GetLastError();
    // A missing credential is not an error: it yields an empty optional.
    if (code == ERROR_NOT_FOUND) return std::optional<std::string>();
    return system_error(code);
  }
  // The credential is owned from here on, so CredFree runs on every return below, including a
  // failed conversion.
  const std::unique_ptr<CREDENTIALW, CredFreeDeleter> credential(raw);
  auto text = secret_text(credential->CredentialBlob, credential->CredentialBlobSize);
  if (!text.ok()) return text.error();
  return std::optional<std::string>(std::move(*text));
}

core::Result<void> CredentialManagerStore::set(std::string_view key, std::string_view value) {
  auto entry = entry_for(key, service_);
  if (!entry.ok()) return entry.error();
  auto secret = to_utf16(value);
  if (!secret.ok()) return core::fail("value: " + secret.error().message);
  // The limit counts bytes of UTF-16. For example, 1300 ASCII characters make 2600 bytes, which is
  // over 2560 and fails.
  const size_t secret_bytes = secret->size() * sizeof(wchar_t);
  if (secret_bytes > kMaxSecretBytes) {
    return core::fail("value is longer than Credential Manager allows (" + std::to_string(kMaxSecretBytes) +
                      " bytes as UTF-16)");
  }
  CREDENTIALW credential{};
  credential.Type = CRED_TYPE_GENERIC;
  credential.TargetName = entry->target.data();
  credential.UserName = entry->user.data();
  credential.CredentialBlobSize = static_cast<DWORD>(secret_bytes);
  // An empty value stores no blob: a size of zero and a null pointer.
  credential.CredentialBlob = secret_bytes == 0 ? nullptr : reinterpret_cast<BYTE*>(secret->data());
  // The device's signing key belongs to this machine: the secrets do not roam with the profile.
  credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
  // Writing under an existing target and type replaces that credential, so set also updates.
  if (!CredWriteW(&credential, 0)) return system_error(GetLastError());
  return {};
}

core::Result<void> CredentialManagerStore::remove(std::string_view key) {
  auto entry = entry_for(key, service_);
  if (!entry.ok()) return entry.error();
  // A credential that is already gone counts as removed, so removing twice succeeds.
  if (!CredDeleteW(entry->target.c_str(), CRED_TYPE_GENERIC, 0)) {
    const DWORD code = GetLastError();
    if (code != ERROR_NOT_FOUND) return system_error(code);
  }
  return {};
}

}  // namespace kestrine::os::windows
