# The icon is one drawing, kelmora.svg; every bitmap size is rendered from it at build time, so
# no rendering can drift from the drawing and the repository holds no generated pictures.
find_program(KEL_RSVG_CONVERT rsvg-convert REQUIRED)

# The sizes desktops use for application icons; Windows takes its own from these.
set(KEL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(KEL_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/kelmora.svg)
set(KEL_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)

set(KEL_ICON_PNGS)
foreach(size IN LISTS KEL_ICON_SIZES)
  set(png ${KEL_ICON_DIR}/${size}/${KEL_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KEL_ICON_DIR}/${size}
    COMMAND ${KEL_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${KEL_ICON_SVG}
    DEPENDS ${KEL_ICON_SVG}
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND KEL_ICON_PNGS ${png})
endforeach()
add_custom_target(kel_icons ALL DEPENDS ${KEL_ICON_PNGS})
