// A minisign key pair made with the minisign tool in a temporary folder, for signing test packages.
// The keys live only as long as the fixture; no key is ever kept in the repository.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sodium.h>

#include "core/release_stamp.h"

namespace kestrine::testing {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string to_base64(std::string_view bytes) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating NUL
  return text;
}

inline std::filesystem::path make_temp_dir(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

inline void run(const std::string& command) {
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
    throw std::runtime_error("command failed: " + command);
  }
}

inline std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

enum class SignatureForm { Prehashed, Legacy };

class MinisignKeys {
 public:
  MinisignKeys() : dir_(make_temp_dir("kestrine-minisign-")) {
    run("minisign -G -W -p " + quoted(dir_ / "key.pub") + " -s " + quoted(dir_ / "key.sec"));
  }
  ~MinisignKeys() { std::filesystem::remove_all(dir_); }
  MinisignKeys(const MinisignKeys&) = delete;
  MinisignKeys& operator=(const MinisignKeys&) = delete;

  // The two-line public-key file.
  std::string public_key_file() const { return read_file(dir_ / "key.pub"); }
  // The build setting: base64 of the public-key file.
  std::string public_key_setting() const { return to_base64(public_key_file()); }

  // The signature file's text for these bytes. An empty trusted comment leaves minisign's own
  // ("timestamp:... file:...").
  std::string sign(std::string_view data, SignatureForm form = SignatureForm::Prehashed,
                   std::string_view trusted_comment = "kestrine test build") const {
    const auto file = dir_ / "package";
    write_file(file, data);
    run(std::string("minisign -S") + (form == SignatureForm::Legacy ? " -l" : "") + " -s " +
        quoted(dir_ / "key.sec") + " -m " + quoted(file) + " -x " + quoted(dir_ / "package.minisig") +
        (trusted_comment.empty() ? "" : " -t '" + std::string(trusted_comment) + "'"));
    return read_file(dir_ / "package.minisig");
  }

  // A published build's signature, its trusted comment stamped as a release is.
  std::string sign_release(std::string_view data, const core::ReleaseStamp& stamp,
                           SignatureForm form = SignatureForm::Prehashed) const {
    return sign(data, form, core::format_release_stamp(stamp));
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace kestrine::testing
