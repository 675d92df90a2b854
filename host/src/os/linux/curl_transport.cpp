/*
 * Performs one blocking libcurl GET per call and collects the body in memory up to a byte cap. get
 * initialises libcurl once per process, sets protocol limits, redirects, timeouts and the optional
 * CA file on a fresh easy handle, and returns the status with the body. An oversized body or a
 * transfer error comes back as a failure.
 */
#include "os/linux/curl_transport.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace kestrine::os::linux_os {
namespace {

struct EasyCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Body {
  std::string bytes;
  std::size_t max_bytes;
  bool too_large = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const std::size_t length = size * count;
  // Returning fewer bytes than given makes libcurl abort the transfer; too_large lets get report
  // the cap instead of the bare write error.
  if (body->bytes.size() + length > body->max_bytes) {
    body->too_large = true;
    return 0;
  }
  body->bytes.append(data, length);
  return length;
}

core::Result<void> global_init() {
  static std::once_flag once;
  static CURLcode code = CURLE_OK;
  // call_once runs curl_global_init only once even under concurrent calls, and the stored code
  // makes every later call report the same result.
  std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (code != CURLE_OK) return core::fail(curl_easy_strerror(code));
  return {};
}

}  // namespace

CurlTransport::CurlTransport(CurlTransportOptions options) : options_(std::move(options)) {}

core::Result<core::HttpAnswer> CurlTransport::get(std::string_view url, std::string_view accept,
                                                  std::size_t max_bytes) {
  if (auto ready = global_init(); !ready) return ready.error();
  std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
  if (!curl) return core::fail("libcurl could not start a request");

  const std::string address(url);
  const std::string accept_header = "Accept: " + std::string(accept);
  std::unique_ptr<curl_slist, ListFree> headers(curl_slist_append(nullptr, accept_header.c_str()));
  const std::string ca_file = options_.ca_file ? options_.ca_file->string() : std::string();
  Body body{.bytes = {}, .max_bytes = max_bytes};
  char error_text[CURL_ERROR_SIZE] = {};

  CURL* easy = curl.get();
  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR,
                   options_.plain_http == core::PlainHttp::LoopbackOnly ? "http,https" : "https");
  // Redirects may only lead to https, even when plain http is allowed for the first address.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Kestrine/1.0.0");
  // NOSIGNAL keeps libcurl's timeouts from relying on signals, which is needed when requests run
  // on worker threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 20L);
  // A stalled transfer (under 1 byte/s for a minute) fails instead of hanging the command.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text);
  if (!ca_file.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file.c_str());

  const CURLcode code = curl_easy_perform(easy);
  // This is checked before the result code, since the aborted write also makes curl_easy_perform
  // fail.
  if (body.too_large) {
    return core::fail("the answer from " + address + " is larger than " + std::to_string(max_bytes) +
                      " bytes");
  }
  if (code != CURLE_OK) {
    return core::fail(error_text[0] != '\0' ? std::string(error_text) : curl_easy_strerror(code));
  }
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // Any HTTP status, such as 404, comes back as an answer for the caller to judge.
  return core::HttpAnswer{status, std::move(body.bytes)};
}

}  // namespace kestrine::os::linux_os
