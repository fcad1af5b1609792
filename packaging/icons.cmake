# The sizes desktops use for application icons; Windows takes its own from these.
set(KEL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(KEL_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
kel_render_icons(${KEL_ICON_DIR} KEL_ICON_PNGS ${KEL_ICON_SIZES})
add_custom_target(kel_icons ALL DEPENDS ${KEL_ICON_PNGS})
