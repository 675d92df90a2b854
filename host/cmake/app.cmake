# The desktop executable: core + Linux adapters + the Qt shell + the embedded client.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets WebEngineWidgets WebChannel Network)
enable_language(ASM)

add_executable(kestrine_embed tools/embed_assets.cpp)
target_link_libraries(kestrine_embed PRIVATE PkgConfig::BROTLI PkgConfig::SODIUM)

# Any change to the client's build (files added, removed or rewritten) re-runs the embedder.
file(GLOB_RECURSE KESTRINE_CLIENT_FILES CONFIGURE_DEPENDS "${KESTRINE_CLIENT_DIST}/*")
set(KESTRINE_EMBED_DIR "${CMAKE_CURRENT_BINARY_DIR}/embedded")
add_custom_command(
  OUTPUT "${KESTRINE_EMBED_DIR}/embedded_assets.cpp" "${KESTRINE_EMBED_DIR}/assets_blob.S"
         "${KESTRINE_EMBED_DIR}/assets_blob.bin"
  COMMAND kestrine_embed "${KESTRINE_CLIENT_DIST}" "${KESTRINE_EMBED_DIR}"
  DEPENDS kestrine_embed ${KESTRINE_CLIENT_FILES}
  COMMENT "Embedding the client build from ${KESTRINE_CLIENT_DIST}"
  VERBATIM)
set_source_files_properties("${KESTRINE_EMBED_DIR}/assets_blob.S" PROPERTIES
                            OBJECT_DEPENDS "${KESTRINE_EMBED_DIR}/assets_blob.bin")

set(CMAKE_AUTOMOC ON)
add_library(kestrine_shell STATIC
  src/shell/command_channel.cpp
  src/shell/main_window.cpp
  src/shell/private_scheme.cpp
  src/shell/quit_on_signal.cpp
  src/shell/restart_request.cpp
  src/shell/single_instance.cpp
  src/shell/system_opener.cpp
  src/shell/tray.cpp
  src/shell/web_page.cpp
  src/shell/window_commands.cpp)
target_link_libraries(kestrine_shell PUBLIC kestrine_core kestrine_os_linux
                      Qt6::Widgets Qt6::WebEngineWidgets Qt6::WebChannel Qt6::Network)
target_compile_options(kestrine_shell PRIVATE -Wall -Wextra -Wno-restrict)
qt_add_resources(kestrine_shell "bridge" PREFIX "/bridge" BASE src/shell/bridge
                 FILES src/shell/bridge/isolated_world.js src/shell/bridge/main_world.js)
qt_add_resources(kestrine_shell "icons" PREFIX "/icons" BASE resources/icons
                 FILES resources/icons/kestrine-32.png resources/icons/kestrine-64.png
                       resources/icons/kestrine-128.png resources/icons/kestrine-256.png
                       resources/icons/kestrine-512.png)

add_executable(kestrine
  src/app/app_icon.cpp
  src/app/commands.cpp
  src/app/engine_environment.cpp
  src/app/main.cpp
  src/app/setup.cpp
  "${KESTRINE_EMBED_DIR}/embedded_assets.cpp"
  "${KESTRINE_EMBED_DIR}/assets_blob.S")
target_link_libraries(kestrine PRIVATE kestrine_shell kestrine_updater_settings)
target_compile_options(kestrine PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-restrict>)
if(KESTRINE_TESTING)
  target_compile_definitions(kestrine PRIVATE KESTRINE_TESTING)
endif()

# ./dev bench compares the host with this bare window; it is built only when asked for.
add_executable(kestrine_bare_webengine EXCLUDE_FROM_ALL bench/bare_webengine.cpp)
target_link_libraries(kestrine_bare_webengine PRIVATE Qt6::Widgets Qt6::WebEngineWidgets)
