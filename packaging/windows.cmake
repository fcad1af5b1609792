# The Windows exe's resources, and what the zip holds: the exe, the registrable simulated brick
# control once it is built, and a short text on registering a control.
find_program(KEL_IMAGEMAGICK convert REQUIRED)

# Windows picks from an icon file the size nearest to what it draws: 16 in title bars and small
# lists, 24 and 32 on the taskbar, 48 and 64 in Explorer, 256 for its largest views.
set(KEL_ICON_ICO ${CMAKE_CURRENT_BINARY_DIR}/kelmora.ico)
set(ico_sizes 16 24 32 48 64 256)
set(ico_pngs)
foreach(size IN LISTS ico_sizes)
  list(APPEND ico_pngs ${KEL_ICON_DIR}/${size}/${KEL_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${KEL_ICON_ICO}
  COMMAND ${KEL_IMAGEMAGICK} ${ico_pngs} ${KEL_ICON_ICO}
  DEPENDS ${ico_pngs}
  COMMENT "Gathering the icon sizes into kelmora.ico"
  VERBATIM)
add_custom_target(kel_icon_ico DEPENDS ${KEL_ICON_ICO})

set(KEL_VERSION_QUAD
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(KEL_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/kelmora.exe.manifest)
configure_file(kelmora.exe.manifest.in ${KEL_MANIFEST} @ONLY)
set(rc ${CMAKE_CURRENT_BINARY_DIR}/kelmora.rc)
configure_file(kelmora.rc.in ${rc} @ONLY)

target_sources(kelmora PRIVATE ${rc})
# windres reports no dependencies of its own: rebuild the resources when the icon or the
# manifest changes.
set_source_files_properties(${rc} TARGET_DIRECTORY kelmora
                            PROPERTIES OBJECT_DEPENDS "${KEL_ICON_ICO};${KEL_MANIFEST}")
add_dependencies(kelmora kel_icon_ico)

# The zip: one folder with the exe, the control if built, and the text. Targets, so that cpack
# strips them; a DLL's import library is of no use to anyone who unpacks the zip.
install(TARGETS kelmora RUNTIME DESTINATION .)
if(TARGET kelmora-brick)
  install(TARGETS kelmora-brick RUNTIME DESTINATION . ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
  set(KEL_ZIP_BRICK_NOTE
      "kelmora-brick.dll in this folder is Kelmora's simulated brick as a registrable control.")
else()
  set(KEL_ZIP_BRICK_NOTE
      "This zip holds no control of its own: kelmora.exe has the simulated brick built in.")
endif()
configure_file(README-windows.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)
