# Keeps the layers of src/ (run as: cmake -DSRC=<src dir> -P CheckLayers.cmake). Fails naming every include
# that points the wrong way:
#   platform/  the engine: includes only platform/ and the libraries
#   util/      plain helpers: include only util/ and platform/
#   cheats/    above the game: included only by app/
#   app/       the composition root beside main(): included by nobody below it
#   SDL        only platform/sdl sees it
get_filename_component(SRC "${SRC}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "CheckLayers: SRC must name the source directory (got '${SRC}')")
endif()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "CheckLayers: no sources under ${SRC}")
endif()

set(slips "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  file(STRINGS "${SRC}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1\\2" target "${line}")
    string(SUBSTRING "${target}" 0 1 quote)
    string(SUBSTRING "${target}" 1 -1 header)
    set(why "")
    if(quote STREQUAL "\"")
      if(folder STREQUAL "platform" AND NOT header MATCHES "^platform/")
        set(why "the engine includes only platform/ and the libraries")
      elseif(folder STREQUAL "util" AND NOT header MATCHES "^(util|platform)/")
        set(why "util/ includes only util/ and platform/")
      elseif(header MATCHES "^cheats/" AND NOT folder MATCHES "^(cheats|app)$")
        set(why "only app/ includes the cheats, which sit above the game")
      elseif(header MATCHES "^app/" AND NOT folder STREQUAL "app")
        set(why "nothing includes app/, the composition root")
      endif()
    elseif(header MATCHES "^SDL" AND NOT file MATCHES "^platform/sdl/")
      set(why "only platform/sdl includes SDL")
    endif()
    if(why)
      list(APPEND slips "${file} includes ${header}: ${why}")
    endif()
  endforeach()
endforeach()

if(slips)
  list(LENGTH slips count)
  string(REPLACE ";" "\n  " listed "${slips}")
  message(FATAL_ERROR "Layer slips (${count}):\n  ${listed}")
endif()
list(LENGTH files count)
message(STATUS "Layers kept across ${count} files")
