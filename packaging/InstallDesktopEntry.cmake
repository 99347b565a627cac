# Run by `cmake --install`: the desktop entry with the launcher's full path
# in its Exec line, for the prefix of this install (the launcher may be in a
# folder that is not on the desktop's PATH, /usr/games for one).
# ZB_DESKTOP_IN, ZB_DESKTOP_OUT and ZB_INSTALL_GAMESDIR come from packaging/.
set(ZB_LAUNCHER "${CMAKE_INSTALL_PREFIX}/${ZB_INSTALL_GAMESDIR}/zentrobox")
configure_file("${ZB_DESKTOP_IN}" "${ZB_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZB_INSTALL_DATA_ROOT}/applications"
     TYPE FILE FILES "${ZB_DESKTOP_OUT}")
