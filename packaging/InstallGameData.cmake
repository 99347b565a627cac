# Run by `cmake --install`: copies the shipped game data from the run folder
# (ZB_INSTALL_RUN_DIR) to <prefix>/<ZB_INSTALL_DATA_DIR> (share/zentrobox):
# the level file, its global score file, the languages and the graphics sets.
# Missing pieces are skipped.
set(zb_data_dest "${CMAKE_INSTALL_PREFIX}/${ZB_INSTALL_DATA_DIR}")

if(EXISTS "${ZB_INSTALL_RUN_DIR}/Zentrobox.lvl")
  file(INSTALL DESTINATION "${zb_data_dest}" TYPE FILE FILES "${ZB_INSTALL_RUN_DIR}/Zentrobox.lvl")
else()
  message(STATUS "Not installed (not built): Zentrobox.lvl")
endif()

if(EXISTS "${ZB_INSTALL_RUN_DIR}/Zentrobox.ghs")
  file(INSTALL DESTINATION "${zb_data_dest}" TYPE FILE FILES "${ZB_INSTALL_RUN_DIR}/Zentrobox.ghs")
else()
  message(STATUS "Not installed (not built): Zentrobox.ghs")
endif()

if(IS_DIRECTORY "${ZB_INSTALL_RUN_DIR}/Languages")
  file(INSTALL DESTINATION "${zb_data_dest}" TYPE DIRECTORY FILES "${ZB_INSTALL_RUN_DIR}/Languages")
else()
  message(STATUS "Not installed (not built): Languages")
endif()

file(GLOB zb_graphics_sets "${ZB_INSTALL_RUN_DIR}/*.zbg")
if(zb_graphics_sets)
  file(INSTALL DESTINATION "${zb_data_dest}" TYPE FILE FILES ${zb_graphics_sets})
endif()
