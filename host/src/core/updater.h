// What update_now decides, from the running build's changeset to an installed package or one of
// the five messages the page shows. The network and the installation are handed in, so the same
// decisions run against fakes in tests and against libcurl and the file system in the product.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "result.h"
#include "updater_address.h"

namespace kestrine::core {

inline constexpr std::string_view kUpdateNotStamped =
    "This build is not stamped with a changeset, so it cannot tell which build is newer.";
inline constexpr std::string_view kUpdaterCouldNotStart = "The updater could not start: ";
inline constexpr std::string_view kUpdateManifestUnreadable =
    "The update manifest could not be read: ";
inline constexpr std::string_view kNoNewerBuild =
    "No newer build is published for this platform yet.";
inline constexpr std::string_view kUpdateNotInstalled = "The update could not be installed: ";

inline constexpr std::size_t kMaxManifestBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxPackageBytes = std::size_t{1} << 30;

struct UpdaterSettings {
  std::string_view endpoint;    // may hold the placeholders of EndpointValues
  std::string_view public_key;  // base64 of the two-line minisign public-key file
  EndpointValues platform;
  PlainHttp plain_http;
};

struct HttpAnswer {
  long status;
  std::string body;
};

class UpdateTransport {
 public:
  virtual ~UpdateTransport() = default;
  // One GET. Any answer with a status is a value; a body beyond max_bytes is a failure.
  [[nodiscard]] virtual Result<HttpAnswer> get(std::string_view url, std::string_view accept,
                                               std::size_t max_bytes) = 0;
};

class UpdateInstaller {
 public:
  virtual ~UpdateInstaller() = default;
  // Puts a verified package in place of the running build, all at once or not at all.
  [[nodiscard]] virtual Result<void> install(std::string_view package) = 0;
};

struct InstalledUpdate {
  std::string version;
};

// Fails with exactly one of the five messages; on success the caller restarts the program.
[[nodiscard]] Result<InstalledUpdate> run_update(std::uint32_t current_changeset,
                                                 const UpdaterSettings& settings,
                                                 UpdateTransport& transport,
                                                 UpdateInstaller& installer);

}  // namespace kestrine::core
