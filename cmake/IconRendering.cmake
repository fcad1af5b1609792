# The icon is one drawing, packaging/kelmora.svg; every bitmap of it is rendered from it at build
# time, so no rendering can drift from the drawing and the repository holds no generated pictures.
set(KEL_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/kelmora.svg)

# kel_render_icons(<folder> <variable> <size>...): renders the drawing at each size into
# <folder>/<size>/<app id>.png and sets <variable> to those files. The rules belong to the folder
# that calls it, so that its targets can take the files as sources.
function(kel_render_icons folder variable)
  find_program(KEL_RSVG_CONVERT rsvg-convert REQUIRED)
  set(pngs)
  foreach(size IN LISTS ARGN)
    set(png ${folder}/${size}/${KEL_APP_ID}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/${size}
      COMMAND ${KEL_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${KEL_ICON_SVG}
      DEPENDS ${KEL_ICON_SVG}
      COMMENT "Rendering the ${size} px icon"
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(${variable} ${pngs} PARENT_SCOPE)
endfunction()

# kel_icon_source(<source> <header> <function> <size>...): the drawing at each size as bare pixels
# (8-bit red, green, blue, alpha, not premultiplied, rows top down) in a C++ source <source> that
# defines <function>, declared in <header> as `std::span<const kel::ui::qt::IconPixels>
# <function>()`. A program that shows them reads no file and needs no image decoder, and so loads
# none.
function(kel_icon_source source header function)
  find_program(KEL_IMAGEMAGICK convert REQUIRED)
  get_filename_component(folder ${source} DIRECTORY)
  kel_render_icons(${folder}/png pngs ${ARGN})
  set(raws)
  foreach(size png IN ZIP_LISTS ARGN pngs)
    set(raw ${folder}/${size}.rgba)
    add_custom_command(
      OUTPUT ${raw}
      COMMAND ${KEL_IMAGEMAGICK} ${png} -depth 8 RGBA:${raw}
      DEPENDS ${png}
      COMMENT "Unpacking the ${size} px icon to pixels"
      VERBATIM)
    list(APPEND raws ${raw})
  endforeach()
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${source} -DHEADER=${header} -DFUNCTION=${function}
            "-DRAWS=${raws}"
            -P ${PROJECT_SOURCE_DIR}/cmake/icon_source.cmake
    DEPENDS ${raws} ${PROJECT_SOURCE_DIR}/cmake/icon_source.cmake
    COMMENT "Writing the icon's pixels as a source"
    VERBATIM)
endfunction()
