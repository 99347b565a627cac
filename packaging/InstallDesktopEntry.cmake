# Run by `cmake --install`: the desktop entry with the launcher's full path
# in its Exec line, for the prefix of this install (the launcher may be in a
# folder that is not on the desktop's PATH, /usr/games for one).
# ZB_DESKTOP_IN, ZB_DESKTOP_OUT_DIR, ZB_INSTALL_GAMESDIR and
# ZB_INSTALL_DATA_ROOT come from packaging/. Each install writes its own copy
# in a folder of its own, so that installs into several prefixes at once do
# not share one.
set(ZB_LAUNCHER "${CMAKE_INSTALL_PREFIX}/${ZB_INSTALL_GAMESDIR}/zentrobox")
string(RANDOM LENGTH 16 zb_install_id)
set(zb_out_dir "${ZB_DESKTOP_OUT_DIR}/${zb_install_id}")
get_filename_component(zb_entry_name "${ZB_DESKTOP_IN}" NAME_WLE)
configure_file("${ZB_DESKTOP_IN}" "${zb_out_dir}/${zb_entry_name}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZB_INSTALL_DATA_ROOT}/applications"
     TYPE FILE FILES "${zb_out_dir}/${zb_entry_name}")
file(REMOVE_RECURSE "${zb_out_dir}")
