# The updater's build settings. The repository holds no key: a release build passes its public key
# (base64 of the two-line minisign public-key file) and the download origin; without them
# update_now answers that the updater could not start.
set(KESTRINE_UPDATE_ORIGIN "" CACHE STRING
    "The download origin of published builds, for example https://downloads.example")
set(KESTRINE_UPDATE_PUBLIC_KEY "" CACHE STRING
    "base64 of the minisign public-key file that every published build's signature must verify against")

foreach(setting KESTRINE_UPDATE_ORIGIN KESTRINE_UPDATE_PUBLIC_KEY)
  if("${${setting}}" MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "${setting} must not contain quotes, backslashes or line breaks")
  endif()
endforeach()
string(REGEX REPLACE "/+$" "" _kestrine_origin "${KESTRINE_UPDATE_ORIGIN}")
if(_kestrine_origin STREQUAL "")
  set(KESTRINE_UPDATE_ENDPOINT "")
else()
  set(KESTRINE_UPDATE_ENDPOINT "${_kestrine_origin}/builds/desktop/updater/{{target}}-{{arch}}.json")
endif()
# Plain http to loopback addresses only in test builds, for a local release server.
if(KESTRINE_TESTING)
  set(KESTRINE_UPDATE_PLAIN_HTTP LoopbackOnly)
else()
  set(KESTRINE_UPDATE_PLAIN_HTTP Refused)
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/updater_settings.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/updater_settings.h @ONLY)
add_library(kestrine_updater_settings INTERFACE)
target_include_directories(kestrine_updater_settings INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/generated)
