# The Dear ImGui host (zb_ui). ImGui's core comes from libimgui-dev through
# pkg-config; its SDL2 and OpenGL2 glue ships as sources in the package's
# documentation folder and is compiled from there.
include(SystemFiles)
set(ZB_IMGUI_BACKENDS "/usr/share/doc/libimgui-dev/examples/backends")
foreach(glue imgui_impl_sdl.cpp imgui_impl_sdlrenderer.cpp imgui_impl_opengl2.cpp)
  if(NOT EXISTS "${ZB_IMGUI_BACKENDS}/${glue}")
    message(FATAL_ERROR
      "${ZB_IMGUI_BACKENDS}/${glue} is missing. The ImGui glue sources ship in the "
      "documentation of the package libimgui-dev; if this system drops /usr/share/doc, "
      "let it keep that folder and reinstall the package: apt-get install --reinstall libimgui-dev")
  endif()
  zb_optional_system_file("${ZB_IMGUI_BACKENDS}/${glue}")
endforeach()

find_package(PkgConfig REQUIRED)
pkg_check_modules(ZB_IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)

# ImGui on SDL with the program's look: the SDL glue, the SDL_Renderer glue
# (for windows that draw without OpenGL, such as the crash helper's) and
# the shared fonts and style metrics.
add_library(zb_imgui_sdl STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/imgui/ImGuiFonts.cpp
  "${ZB_IMGUI_BACKENDS}/imgui_impl_sdl.cpp"
  "${ZB_IMGUI_BACKENDS}/imgui_impl_sdlrenderer.cpp"
)
target_include_directories(zb_imgui_sdl PUBLIC /usr/include/imgui/backends)
target_link_libraries(zb_imgui_sdl PUBLIC PkgConfig::ZB_IMGUI SDL2::SDL2)

add_library(zb_ui STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/imgui/ImGuiUiHost.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/imgui/ImGuiCursor.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/imgui/ImGuiDialogView.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/imgui/ImGuiBoxes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/imgui/ImGuiLook.cpp
  "${ZB_IMGUI_BACKENDS}/imgui_impl_opengl2.cpp"
)
# The glue is ImGui's code, built as it comes.
set_source_files_properties(
  "${ZB_IMGUI_BACKENDS}/imgui_impl_sdl.cpp" "${ZB_IMGUI_BACKENDS}/imgui_impl_sdlrenderer.cpp"
  "${ZB_IMGUI_BACKENDS}/imgui_impl_opengl2.cpp"
  PROPERTIES COMPILE_OPTIONS "-w")
target_include_directories(zb_ui PRIVATE /usr/include/imgui/backends)
# The host draws the window's overlay (framework/window/WindowOverlay.h).
target_link_libraries(zb_ui PUBLIC zb_ui_core zb_input PkgConfig::ZB_IMGUI SDL2::SDL2 OpenGL::GL
                      PRIVATE zb_imgui_sdl)
