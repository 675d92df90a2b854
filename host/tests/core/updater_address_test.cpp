/*
 * Checks how the updater builds and vets its download address. fill_endpoint replaces the {{name}}
 * placeholders, and check_update_address decides whether a URL may be used. Plain HTTP is allowed
 * only to this machine, and only under PlainHttp::LoopbackOnly.
 */
#include "core/updater_address.h"

#include <gtest/gtest.h>

namespace kestrine::core {
namespace {

TEST(UpdateEndpoint, FillsEveryPlaceholder) {
  // {{target}} appears twice, and both occurrences are replaced.
  EXPECT_EQ(fill_endpoint("https://dl.example/builds/desktop/updater/{{target}}-{{arch}}.json"
                          "?v={{current_version}}&b={{bundle_type}}&t={{target}}",
                          {.current_version = "1.0.0", .target = "linux", .arch = "x86_64",
                           .bundle_type = "executable"}),
            "https://dl.example/builds/desktop/updater/linux-x86_64.json"
            "?v=1.0.0&b=executable&t=linux");
}

TEST(UpdateAddress, CodeArrivesOnlyOverHttpsOrFromThisMachineInTestBuilds) {
  struct Case {
    std::string_view url;
    bool in_product;
    bool in_test_build;
  };
  for (const auto& [url, in_product, in_test_build] : {
           Case{"https://dl.example/kestrine", true, true},
           Case{"HTTPS://dl.example:8443/k", true, true},
           Case{"http://dl.example/kestrine", false, false},
           Case{"http://127.0.0.1:8080/k", false, true},
           Case{"http://127.3.4.5/k", false, true},
           Case{"http://localhost/k", false, true},
           Case{"http://[::1]:99/k", false, true},
           Case{"http://127.0.0.1.example/k", false, false},
           Case{"http://127.0.0.1@dl.example/k", false, false},
           Case{"http://128.0.0.1/k", false, false},
           Case{"file:///tmp/kestrine", false, false},
           Case{"ftp://dl.example/k", false, false},
           Case{"https://", false, false},
           Case{"dl.example/kestrine", false, false},
       }) {
    SCOPED_TRACE(url);
    EXPECT_EQ(check_update_address(url, PlainHttp::Refused).ok(), in_product);
    EXPECT_EQ(check_update_address(url, PlainHttp::LoopbackOnly).ok(), in_test_build);
  }
}

}  // namespace
}  // namespace kestrine::core
