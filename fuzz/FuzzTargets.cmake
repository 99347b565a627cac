# The fuzz targets and the libraries each needs. Included by fuzz/ (the
# libFuzzer programs) and by tests/fuzz-regressions/ (the same targets fed
# the saved inputs in the normal build).
set(ZB_FUZZ_TARGETS level playback score global_score settings_text config_file language bmp png resource zbg)
set(ZB_FUZZ_SOURCE_DIR "${CMAKE_SOURCE_DIR}/fuzz/targets")

set(ZB_FUZZ_LIBS_level zb_game_fakehost zb_game zb_dialogs_core zb_io zb_core)
set(ZB_FUZZ_LIBS_playback zb_game_fakehost zb_game zb_io zb_core)
set(ZB_FUZZ_LIBS_score zb_dialogs_core zb_io zb_core)
set(ZB_FUZZ_LIBS_global_score zb_dialogs_core zb_io zb_core)
set(ZB_FUZZ_LIBS_settings_text zb_io zb_core)
set(ZB_FUZZ_LIBS_config_file zb_io zb_core)
set(ZB_FUZZ_LIBS_language zb_shell zb_io zb_core)
set(ZB_FUZZ_LIBS_bmp zb_image zb_io zb_core)
set(ZB_FUZZ_LIBS_png zb_image zb_io zb_core)
set(ZB_FUZZ_LIBS_resource zb_image zb_io zb_core)
set(ZB_FUZZ_LIBS_zbg zb_dialogs_graphics zb_dialogs_core zb_image zb_io zb_core)

# Sets <out> to TRUE when every library of the target exists in this build.
function(zb_fuzz_target_available name out)
  set(available TRUE)
  foreach(lib IN LISTS ZB_FUZZ_LIBS_${name})
    if(NOT TARGET ${lib})
      set(available FALSE)
    endif()
  endforeach()
  set(${out} ${available} PARENT_SCOPE)
endfunction()
