# The install tree on Linux, laid out as the freedesktop and Debian conventions expect under any
# prefix: bin/, share/applications/, share/icons/hicolor/<size>/apps/, share/metainfo/,
# share/man/man1/ (and share/man/CODE/man1/ for each language) and share/doc/kelmora/.
install(TARGETS kelmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(kelmora.desktop.in ${KEL_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(kelmora.metainfo.xml.in ${KEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size IN LISTS KEL_ICON_SIZES)
  install(FILES ${KEL_ICON_DIR}/${size}/${KEL_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${KEL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KEL_APP_ID}.svg)

# The manual page and the changelog go compressed, as Debian wants them; -n keeps the file's
# name and time out of the archive, so the same sources give the same bytes.
find_program(KEL_GZIP gzip REQUIRED)
function(kel_gzipped template name destination)
  configure_file(${template} ${name} @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz
    COMMAND ${KEL_GZIP} -9 -n -f -k ${name}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
  add_custom_target(kel_${name}_gz ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz DESTINATION ${destination})
endfunction()

# A Debian changelog dates its entries in the mail format ("Fri, 18 Dec 2026 12:00:00 +0000").
execute_process(COMMAND date -u -R -d "${KEL_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE KEL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

kel_gzipped(kelmora.1.in kelmora.1 ${CMAKE_INSTALL_MANDIR}/man1)
# The manual page in each language of po/man/, made from the English one by po4a with that
# language's catalog, where man -L finds it (share/man/CODE/man1/). A paragraph the catalog does
# not translate yet stays English there; the test "catalogs" fails on it.
find_program(KEL_PO4A_TRANSLATE po4a-translate REQUIRED)
file(GLOB page_catalogs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/man/*.po)
foreach(po ${page_catalogs})
  get_filename_component(code ${po} NAME_WE)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man-${code}/kelmora.1)
  execute_process(
    COMMAND ${KEL_PO4A_TRANSLATE} --format man --master ${CMAKE_CURRENT_SOURCE_DIR}/kelmora.1.in
            --master-charset UTF-8 --po ${po} --localized-charset UTF-8 --keep 0
            --localized ${page}.in
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${po})
  configure_file(${page}.in ${page} @ONLY)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${KEL_GZIP} -9 -n -f -k kelmora.1
    DEPENDS ${page}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man-${code}
    VERBATIM)
  add_custom_target(kel_kelmora_${code}_1_gz ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${code}/man1)
endforeach()
# Debian looks for them under the package's name, which is lower case, unlike the project's.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/kelmora)
kel_gzipped(changelog.in changelog ${docdir})
install(FILES copyright DESTINATION ${docdir})
