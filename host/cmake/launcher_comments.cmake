# The desktop entry's Comment in every language of the client: its welcome title, taken from the
# client's translation tables into a table that src/os/linux/desktop_entry.cpp includes.
file(GLOB KESTRINE_LOCALE_TABLES CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/../../client/locales/*.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KESTRINE_LOCALE_TABLES})

set(KESTRINE_LAUNCHER_COMMENTS "")
foreach(table IN LISTS KESTRINE_LOCALE_TABLES)
  get_filename_component(locale "${table}" NAME_WE)
  file(READ "${table}" json)
  string(JSON comment GET "${json}" welcome title)
  # Desktop entries name languages the way POSIX locales do; English is the default value.
  string(REPLACE "-" "_" locale "${locale}")
  if(locale STREQUAL "en")
    set(locale "")
  elseif(locale STREQUAL "zh_Hans")
    set(locale "zh_CN")
  elseif(locale STREQUAL "zh_Hant")
    set(locale "zh_TW")
  endif()
  string(APPEND KESTRINE_LAUNCHER_COMMENTS "    {\"${locale}\", R\"text(${comment})text\"},\n")
endforeach()

set(KESTRINE_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/generated")
set(KESTRINE_LAUNCHER_COMMENTS_FILE "${KESTRINE_GENERATED_DIR}/launcher_comments.inc")
set(previous "")
if(EXISTS "${KESTRINE_LAUNCHER_COMMENTS_FILE}")
  file(READ "${KESTRINE_LAUNCHER_COMMENTS_FILE}" previous)
endif()
# Rewritten only when it changes, so an unrelated edit of a table rebuilds nothing.
if(NOT previous STREQUAL KESTRINE_LAUNCHER_COMMENTS)
  file(WRITE "${KESTRINE_LAUNCHER_COMMENTS_FILE}" "${KESTRINE_LAUNCHER_COMMENTS}")
endif()
