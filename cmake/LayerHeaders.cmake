# Each library of the program exports the headers of its own folders only,
# so that an #include of a library it does not link fails to compile.
#
# The headers of a library's source folders are linked under
# <build>/include/<library>/ by their paths in the tree ("game/CZbox.h"),
# and that folder replaces the source root among the library's include
# folders (PUBLIC: its users see it, as far as they link it). A library
# sees its own headers and those of the libraries it links; a header that
# shows a dependency needs that dependency linked PUBLIC.
#
# A library whose folder still names the source root as an include folder
# loses it here. The tests, the fuzz targets and the benchmarks keep the
# source root: they may include anything of the tree.

# Every target defined in `dir` and below.
function(zb_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zb_targets_below("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(zb_stage_headers target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(stage "${CMAKE_BINARY_DIR}/include/${target}")
  set(folders "")
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${source}" NORMALIZE in_tree)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" NORMALIZE in_build)
    if(in_tree AND NOT in_build)
      get_filename_component(folder "${source}" DIRECTORY)
      list(APPEND folders "${folder}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    file(GLOB headers CONFIGURE_DEPENDS "${folder}/*.h")
    foreach(header IN LISTS headers)
      file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${header}")
      get_filename_component(rel_dir "${stage}/${rel}" DIRECTORY)
      file(MAKE_DIRECTORY "${rel_dir}")
      if(NOT EXISTS "${stage}/${rel}")
        file(CREATE_LINK "${header}" "${stage}/${rel}" SYMBOLIC)
      endif()
    endforeach()
  endforeach()
  foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(dirs ${target} ${property})
    if(NOT dirs)
      set(dirs "")
    endif()
    list(REMOVE_ITEM dirs "${CMAKE_SOURCE_DIR}")
    list(PREPEND dirs "${stage}")
    set_property(TARGET ${target} PROPERTY ${property} ${dirs})
  endforeach()
endfunction()

function(zb_keep_layers)
  zb_targets_below("${CMAKE_SOURCE_DIR}" all)
  foreach(target IN LISTS all)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
    if(rel MATCHES "^(tests|fuzz|benchmarks)(/|$)")
      if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
        target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
      endif()
    elseif(type STREQUAL "STATIC_LIBRARY")
      zb_stage_headers(${target})
    endif()
  endforeach()
endfunction()
