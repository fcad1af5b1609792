# The Windows exe's resources; what the zip holds: the exe, the registrable simulated brick
# control once it is built, and a short text on registering a control; and the `msi` target,
# the installer package of the same program.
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

# The brick control's class id as the program has it, so that the zip's text names, and the
# installer package registers, the class kelmora.exe creates.
set(brick_identity ${PROJECT_SOURCE_DIR}/brick_interface/identity.h)
file(READ ${brick_identity} identity)
if(NOT identity MATCHES "kSpiritClsid =[ \n]*com::Guid::literal\\(\"(\\{[0-9A-F-]+\\})\"\\)")
  message(FATAL_ERROR "packaging: ${brick_identity} gives kSpiritClsid no class id")
endif()
set(KEL_BRICK_CLSID ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${brick_identity})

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

# The zip: one folder with the exe and its console companion kelmora.com, the control if built,
# and the text. Targets, so that cpack
# strips them; a DLL's import library is of no use to anyone who unpacks the zip.
# The `program` component is what the installer package installs too; the text on regsvr32 is
# the zip's alone, as the package registers the control itself.
install(TARGETS kelmora kelmora_companion RUNTIME DESTINATION . COMPONENT program)
if(TARGET kelmora-brick)
  install(TARGETS kelmora-brick RUNTIME DESTINATION . COMPONENT program
          ARCHIVE DESTINATION lib COMPONENT development EXCLUDE_FROM_ALL)
  set(KEL_ZIP_BRICK_NOTE
      "kelmora-brick.dll in this folder is Kelmora's simulated brick as a registrable control.")
else()
  set(KEL_ZIP_BRICK_NOTE
      "This zip holds no control of its own: kelmora.exe has the simulated brick built in.")
endif()
configure_file(README-windows.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION . COMPONENT zip)

# The installer package needs the control: it registers the brick's class to it.
if(TARGET kelmora-brick)
  set(KEL_MSI_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where the msi target puts the installer package")
  set(KEL_MSI_SETTINGS ${CMAKE_CURRENT_BINARY_DIR}/msi-settings.cmake)
  file(CONFIGURE OUTPUT ${KEL_MSI_SETTINGS} @ONLY CONTENT [=[
# What packaging/msi.cmake makes the package from; a -D given to it wins.
if(NOT DEFINED KEL_MSI_BUILD_DIR)
  set(KEL_MSI_BUILD_DIR "@CMAKE_BINARY_DIR@")
endif()
if(NOT DEFINED KEL_MSI_VERSION)
  set(KEL_MSI_VERSION "@PROJECT_VERSION@")
endif()
if(NOT DEFINED KEL_MSI_EXE_VERSION)
  set(KEL_MSI_EXE_VERSION "@KEL_VERSION_QUAD@")
endif()
if(NOT DEFINED KEL_MSI_ICON)
  set(KEL_MSI_ICON "@KEL_ICON_ICO@")
endif()
if(NOT DEFINED KEL_MSI_DIR)
  set(KEL_MSI_DIR "@KEL_MSI_DIR@")
endif()
if(NOT DEFINED KEL_MSI_BRICK_CLSID)
  set(KEL_MSI_BRICK_CLSID "@KEL_BRICK_CLSID@")
endif()
]=])
  add_custom_target(
    msi
    COMMAND ${CMAKE_COMMAND} -DKEL_MSI_SETTINGS=${KEL_MSI_SETTINGS}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/msi.cmake
    COMMENT "Making the installer package kelmora-${PROJECT_VERSION}-win32.msi"
    VERBATIM)
  add_dependencies(msi kelmora kelmora-brick kel_icon_ico)
endif()
