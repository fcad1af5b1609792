# Makes kelmora-<version>-win32.msi from a Windows build: the install rules' `program` files,
# staged and stripped as cpack stages the zip's, go into packaging/kelmora.wxs with wixl; msibuild
# then adds the rows wixl cannot express.
#
# cmake -DKEL_MSI_SETTINGS=<build>/packaging/msi-settings.cmake -P packaging/msi.cmake
#   The settings file (written by windows.cmake) names the build, the product's version, the
#   version in kelmora.exe's resources, the icon and the folder the package goes to;
#   -DKEL_MSI_VERSION=... or -DKEL_MSI_DIR=... given as well win.
cmake_minimum_required(VERSION 3.25)

if(DEFINED KEL_MSI_SETTINGS)
  include(${KEL_MSI_SETTINGS})
endif()
foreach(setting KEL_MSI_BUILD_DIR KEL_MSI_VERSION KEL_MSI_EXE_VERSION KEL_MSI_ICON KEL_MSI_DIR
                KEL_MSI_BRICK_CLSID)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "msi: ${setting} is not set; pass -DKEL_MSI_SETTINGS=<settings file>")
  endif()
endforeach()
find_program(KEL_WIXL wixl REQUIRED)
find_program(KEL_MSIBUILD msibuild REQUIRED)

# Windows Installer compares the first three fields; a fourth would be ignored and mislead.
if(NOT KEL_MSI_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "msi: the version '${KEL_MSI_VERSION}' is not major.minor.patch")
endif()
set(wxs ${CMAKE_CURRENT_LIST_DIR}/kelmora.wxs)
set(upgrade_code A185D695-90E1-4C96-9CF3-57C1A4E95300)
file(STRINGS ${wxs} declared REGEX "UpgradeCode=\"${upgrade_code}\"")
if(NOT declared)
  message(FATAL_ERROR "msi: ${wxs} does not declare the upgrade code ${upgrade_code}")
endif()
# One product code per version, the same each time that version is built.
string(UUID product_code NAMESPACE ${upgrade_code} NAME "Kelmora ${KEL_MSI_VERSION}" TYPE SHA1
       UPPER)

set(name kelmora-${KEL_MSI_VERSION}-win32.msi)
# Staged in the build, so that a failed run leaves nothing beside the packages.
set(work ${KEL_MSI_BUILD_DIR}/packaging/msi-${KEL_MSI_VERSION})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${KEL_MSI_BUILD_DIR} --prefix ${work}/files --component
          program --strip
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# Every file the install rules put in the program must be in the package: one that the .wxs
# does not name would be missing from every installation without a word.
file(GLOB_RECURSE staged RELATIVE ${work}/files ${work}/files/*)
file(READ ${wxs} source)
foreach(file IN LISTS staged)
  string(FIND "${source}" "Source=\"$(var.Files)/${file}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "msi: the install rules install ${file}, which ${wxs} does not name")
  endif()
endforeach()
file(COPY_FILE ${KEL_MSI_ICON} ${work}/kelmora.ico)

# wixl takes sources relative to the folder it runs in, never absolute ones.
execute_process(
  COMMAND ${KEL_WIXL} --arch x86 -D Version=${KEL_MSI_VERSION} -D ProductCode=${product_code}
          -D Files=files -D Icon=kelmora.ico -D BrickClass=${KEL_MSI_BRICK_CLSID} -o ${name} ${wxs}
  WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)

set(class "CLSID\\${KEL_MSI_BRICK_CLSID}")
set(rows
    # wixl reads no file's version resource. With it, the installer replaces an installed exe
    # by the rules for versioned files; the DLL carries no version and stays unversioned.
    "UPDATE File SET Version = '${KEL_MSI_EXE_VERSION}' WHERE File = 'kelmora.exe'"
    # The search for the registered server reads the key's default value, which wixl cannot name:
    # its row is written again here.
    [=[DELETE FROM RegLocator WHERE Signature_ = 'BrickServer']=]
    "INSERT INTO RegLocator (Signature_, Root, `Key`, Type) VALUES ('BrickServer', 0, '${class}\\InprocServer32', 2)"
    # The class is written when no server is registered under it, or one of ours is (a
    # kelmora-brick.dll, from this package's older version, say). Where another maker's file owns
    # it, the component stays uninstalled, so its removal leaves that registration alone too.
    [=[UPDATE Component SET Condition = 'NOT BRICKSERVER OR BRICKSERVER ~>> "\kelmora-brick.dll"' WHERE Component = 'BrickClass']=]
    # The Control key that marks the class as a control, with the empty default value the DLL
    # writes; "*" removes it on uninstall, which leaves the class's keys empty and so removed.
    "INSERT INTO Registry (Registry, Root, `Key`, Name, Component_) VALUES ('BrickControlKey', 0, '${class}\\Control', '*', 'BrickClass')"
    "INSERT INTO Registry (Registry, Root, `Key`, Component_) VALUES ('BrickControl', 0, '${class}\\Control', 'BrickClass')"
)
include(${CMAKE_CURRENT_LIST_DIR}/msi_pages.cmake)
list(APPEND rows ${msi_page_tables} ${msi_page_rows})
set(queries)
foreach(row IN LISTS rows)
  list(APPEND queries -q "${row}")
endforeach()
execute_process(COMMAND ${KEL_MSIBUILD} ${work}/${name} ${queries} COMMAND_ERROR_IS_FATAL ANY)

file(MAKE_DIRECTORY ${KEL_MSI_DIR})
file(COPY_FILE ${work}/${name} ${KEL_MSI_DIR}/${name})
file(REMOVE_RECURSE ${work})
message(STATUS "msi: ${KEL_MSI_DIR}/${name}")
