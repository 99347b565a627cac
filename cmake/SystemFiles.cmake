# System files the build reads by absolute path (fonts, shipped sources,
# libraries the tests preload). Each one is found here, its Debian package is
# named in the error when it is missing, and all of them are listed in
# system-files.txt in the build folder, where scripts/check-packages makes
# sure that scripts/common.sh installs the package that owns each.

# zb_system_file(<var> <package> <name> <folder>...): sets <var> to the first
# <folder>/<name> that exists.
function(zb_system_file var package name)
  find_file(${var} "${name}" PATHS ${ARGN} NO_DEFAULT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "${name} is missing (looked in ${ARGN}): install the package ${package}")
  endif()
  set_property(GLOBAL APPEND PROPERTY ZB_SYSTEM_FILES "${${var}}")
  set(${var} "${${var}}" PARENT_SCOPE)
endfunction()

# Records a system file that is read only when present (an optional helper).
function(zb_optional_system_file path)
  if(EXISTS "${path}")
    set_property(GLOBAL APPEND PROPERTY ZB_SYSTEM_FILES "${path}")
  endif()
endfunction()

function(zb_write_system_files)
  get_property(files GLOBAL PROPERTY ZB_SYSTEM_FILES)
  list(REMOVE_DUPLICATES files)
  list(JOIN files "\n" text)
  file(WRITE "${CMAKE_BINARY_DIR}/system-files.txt" "${text}\n")
endfunction()

# zb-assetgen draws with four DejaVu faces from one folder, which it is given:
# the plain and bold ones come with fonts-dejavu-core, the condensed ones with
# fonts-dejavu-extra. Sets ZB_DEJAVU_DIR.
macro(zb_find_dejavu_fonts)
  set(zb_dejavu_folders /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/share/fonts/TTF)
  zb_system_file(ZB_DEJAVU_SANS fonts-dejavu-core DejaVuSans.ttf ${zb_dejavu_folders})
  get_filename_component(ZB_DEJAVU_DIR "${ZB_DEJAVU_SANS}" DIRECTORY)
  zb_system_file(ZB_DEJAVU_SANS_BOLD fonts-dejavu-core DejaVuSans-Bold.ttf "${ZB_DEJAVU_DIR}")
  zb_system_file(ZB_DEJAVU_CONDENSED fonts-dejavu-extra DejaVuSansCondensed.ttf "${ZB_DEJAVU_DIR}")
  zb_system_file(ZB_DEJAVU_CONDENSED_BOLD fonts-dejavu-extra DejaVuSansCondensed-Bold.ttf "${ZB_DEJAVU_DIR}")
endmacro()
