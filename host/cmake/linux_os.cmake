# The Linux adapters: the Secret Service credential store, the updater's download and
# installation, and the desktop entry. Their tests talk to a real Secret Service and a loopback
# HTTPS server.
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
find_package(CURL REQUIRED)

include(${CMAKE_CURRENT_LIST_DIR}/updater_settings.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/launcher_comments.cmake)

file(GLOB KESTRINE_OS_LINUX_SOURCES CONFIGURE_DEPENDS src/os/linux/*.cpp)
add_library(kestrine_os_linux STATIC ${KESTRINE_OS_LINUX_SOURCES})
target_include_directories(kestrine_os_linux PUBLIC src PRIVATE "${KESTRINE_GENERATED_DIR}")
# -Wno-restrict: GCC 12 misreports std::string concatenation at -O2 (GCC bug 105329).
target_compile_options(kestrine_os_linux PRIVATE -Wall -Wextra -Wno-restrict)
target_link_libraries(kestrine_os_linux PUBLIC kestrine_core PkgConfig::LIBSECRET CURL::libcurl)

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(kestrine_secret_service_tests tests/linux/secret_service_store_test.cpp)
  target_link_libraries(kestrine_secret_service_tests PRIVATE kestrine_os_linux GTest::gtest GTest::gtest_main)
  add_test(NAME secret_service_store
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/with-secret-service.sh
                   $<TARGET_FILE:kestrine_secret_service_tests>
                   --gtest_filter=-NoSecretService.*:LockedSecretService.*)
  add_test(NAME secret_service_store_locked
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/with-secret-service.sh
                   $<TARGET_FILE:kestrine_secret_service_tests> --gtest_filter=LockedSecretService.*)
  # The locked keyring's unlock prompt must fail at once rather than open on a screen.
  set_tests_properties(secret_service_store_locked PROPERTIES
                       ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")
  add_test(NAME secret_service_store_unavailable
           COMMAND $<TARGET_FILE:kestrine_secret_service_tests> --gtest_filter=NoSecretService.*)
  add_executable(kestrine_linux_updater_tests tests/linux/linux_updater_test.cpp)
  target_link_libraries(kestrine_linux_updater_tests PRIVATE kestrine_os_linux GTest::gtest GTest::gtest_main)
  gtest_discover_tests(kestrine_linux_updater_tests DISCOVERY_TIMEOUT 30)
  set_tests_properties(secret_service_store_unavailable PROPERTIES
                       ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/kestrine-test-bus")
endif()
