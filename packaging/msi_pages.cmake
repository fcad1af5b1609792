# The installer package's own pages, for a person who double-clicks it: what it installs and
# where, the progress while Windows Installer works, and a last page that says what came of it
# (installed, removed, cancelled, failed). wixl writes none of Windows Installer's dialog tables,
# so msi.cmake adds them with msibuild from the rows below. A silent installation (/qn) and the
# basic interface (/qb) show none of them.
#
# Sizes are the installer's dialog units; a text in braces names a TextStyle ({\KelTitle}), and
# [Property] is formatted as Windows Installer formats it. No text holds an apostrophe: the rows
# are SQL strings.

set(msi_page_tables
    [=[CREATE TABLE `TextStyle` (`TextStyle` CHAR(72) NOT NULL, `FaceName` CHAR(32) NOT NULL, `Size` SHORT NOT NULL, `Color` LONG, `StyleBits` SHORT PRIMARY KEY `TextStyle`)]=]
    [=[CREATE TABLE `Dialog` (`Dialog` CHAR(72) NOT NULL, `HCentering` SHORT NOT NULL, `VCentering` SHORT NOT NULL, `Width` SHORT NOT NULL, `Height` SHORT NOT NULL, `Attributes` LONG, `Title` CHAR(128) LOCALIZABLE, `Control_First` CHAR(50) NOT NULL, `Control_Default` CHAR(50), `Control_Cancel` CHAR(50) PRIMARY KEY `Dialog`)]=]
    [=[CREATE TABLE `Control` (`Dialog_` CHAR(72) NOT NULL, `Control` CHAR(50) NOT NULL, `Type` CHAR(20) NOT NULL, `X` SHORT NOT NULL, `Y` SHORT NOT NULL, `Width` SHORT NOT NULL, `Height` SHORT NOT NULL, `Attributes` LONG, `Property` CHAR(50), `Text` LONGCHAR LOCALIZABLE, `Control_Next` CHAR(50), `Help` CHAR(50) LOCALIZABLE PRIMARY KEY `Dialog_`, `Control`)]=]
    [=[CREATE TABLE `ControlEvent` (`Dialog_` CHAR(72) NOT NULL, `Control_` CHAR(50) NOT NULL, `Event` CHAR(50) NOT NULL, `Argument` CHAR(255) NOT NULL, `Condition` CHAR(255), `Ordering` SHORT PRIMARY KEY `Dialog_`, `Control_`, `Event`, `Argument`, `Condition`)]=]
    [=[CREATE TABLE `ControlCondition` (`Dialog_` CHAR(72) NOT NULL, `Control_` CHAR(50) NOT NULL, `Action` CHAR(50) NOT NULL, `Condition` CHAR(255) NOT NULL PRIMARY KEY `Dialog_`, `Control_`, `Action`, `Condition`)]=]
    [=[CREATE TABLE `EventMapping` (`Dialog_` CHAR(72) NOT NULL, `Control_` CHAR(50) NOT NULL, `Event` CHAR(50) NOT NULL, `Attribute` CHAR(50) NOT NULL PRIMARY KEY `Dialog_`, `Control_`, `Event`)]=]
)

# Control attributes: 1 visible, 2 enabled; a text without the visible bit shows only where a
# ControlCondition shows it. A line is visible (1), and 65537 is a visible progress bar in the
# system's own style.
set(msi_text 3)
set(msi_hidden_text 2)
set(msi_button 3)

set(msi_page_rows
    "INSERT INTO `TextStyle` (`TextStyle`, `FaceName`, `Size`, `StyleBits`) VALUES ('KelText', 'Tahoma', 8, 0)"
    "INSERT INTO `TextStyle` (`TextStyle`, `FaceName`, `Size`, `StyleBits`) VALUES ('KelTitle', 'Tahoma', 12, 1)"
    "INSERT INTO `Property` (`Property`, `Value`) VALUES ('DefaultUIFont', 'KelText')"

    # Before anything changes: what the package installs, and where.
    "INSERT INTO `Dialog` (`Dialog`, `HCentering`, `VCentering`, `Width`, `Height`, `Attributes`, `Title`, `Control_First`, `Control_Default`, `Control_Cancel`) VALUES ('KelWelcome', 50, 50, 370, 270, 3, '[ProductName] Setup', 'Install', 'Install', 'Cancel')"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('KelWelcome', 'Title', 'Text', 20, 20, 330, 30, ${msi_text}, '{\\KelTitle}Install [ProductName] [ProductVersion]')"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('KelWelcome', 'Body', 'Text', 20, 60, 330, 150, ${msi_text}, 'This installs [ProductName] for every user of this computer, in [INSTALLDIR]: the program, kelmora-brick.dll (the simulated brick, which other programs written for the brick control can use too) and an entry in the Start menu. Windows asks for an administrator to agree before it changes anything.')"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`) VALUES ('KelWelcome', 'Line', 'Line', 0, 234, 370, 0, 1)"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`, `Control_Next`) VALUES ('KelWelcome', 'Install', 'PushButton', 236, 243, 56, 17, ${msi_button}, '&Install', 'Cancel')"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`, `Control_Next`) VALUES ('KelWelcome', 'Cancel', 'PushButton', 304, 243, 56, 17, ${msi_button}, 'Cancel', 'Install')"
    "INSERT INTO `ControlEvent` (`Dialog_`, `Control_`, `Event`, `Argument`, `Condition`, `Ordering`) VALUES ('KelWelcome', 'Install', 'EndDialog', 'Return', '1', 1)"
    "INSERT INTO `ControlEvent` (`Dialog_`, `Control_`, `Event`, `Argument`, `Condition`, `Ordering`) VALUES ('KelWelcome', 'Cancel', 'EndDialog', 'Exit', '1', 1)"

    # While Windows Installer works: what it does now, and how far it is.
    "INSERT INTO `Dialog` (`Dialog`, `HCentering`, `VCentering`, `Width`, `Height`, `Attributes`, `Title`, `Control_First`, `Control_Default`, `Control_Cancel`) VALUES ('KelProgress', 50, 50, 370, 270, 1, '[ProductName] Setup', 'Cancel', 'Cancel', 'Cancel')"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('KelProgress', 'Title', 'Text', 20, 20, 330, 30, ${msi_text}, '{\\KelTitle}[ProductName] [ProductVersion]')"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('KelProgress', 'Body', 'Text', 20, 60, 330, 20, ${msi_text}, 'Windows Installer is making the changes, which takes a few seconds.')"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('KelProgress', 'ActionText', 'Text', 20, 90, 330, 15, ${msi_text}, '')"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('KelProgress', 'ProgressBar', 'ProgressBar', 20, 110, 330, 12, 65537, 'Progress')"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`) VALUES ('KelProgress', 'Line', 'Line', 0, 234, 370, 0, 1)"
    "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('KelProgress', 'Cancel', 'PushButton', 304, 243, 56, 17, ${msi_button}, 'Cancel')"
    "INSERT INTO `ControlEvent` (`Dialog_`, `Control_`, `Event`, `Argument`, `Condition`, `Ordering`) VALUES ('KelProgress', 'Cancel', 'EndDialog', 'Exit', '1', 1)"
    "INSERT INTO `EventMapping` (`Dialog_`, `Control_`, `Event`, `Attribute`) VALUES ('KelProgress', 'ActionText', 'ActionText', 'Text')"
    "INSERT INTO `EventMapping` (`Dialog_`, `Control_`, `Event`, `Attribute`) VALUES ('KelProgress', 'ProgressBar', 'SetProgress', 'Progress')"
)

# The last pages: done (installed or removed), cancelled, failed. Each ends with Finish.
foreach(page IN ITEMS "KelDone|Return" "KelCancelled|Exit" "KelFailed|Exit")
  string(REPLACE "|" ";" page "${page}")
  list(GET page 0 dialog)
  list(GET page 1 ending)
  list(APPEND msi_page_rows
       "INSERT INTO `Dialog` (`Dialog`, `HCentering`, `VCentering`, `Width`, `Height`, `Attributes`, `Title`, `Control_First`, `Control_Default`, `Control_Cancel`) VALUES ('${dialog}', 50, 50, 370, 270, 3, '[ProductName] Setup', 'Finish', 'Finish', 'Finish')"
       "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`) VALUES ('${dialog}', 'Line', 'Line', 0, 234, 370, 0, 1)"
       "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('${dialog}', 'Finish', 'PushButton', 304, 243, 56, 17, ${msi_button}, '&Finish')"
       "INSERT INTO `ControlEvent` (`Dialog_`, `Control_`, `Event`, `Argument`, `Condition`, `Ordering`) VALUES ('${dialog}', 'Finish', 'EndDialog', '${ending}', '1', 1)")
endforeach()

# <dialog> <control> <condition it shows under, or 1> <title> <body>
set(msi_page_texts
    "KelDone|Installed|NOT REMOVE~=\"ALL\"|[ProductName] [ProductVersion] is installed|[ProductName] is installed in [INSTALLDIR] for every user of this computer. Start it from the Start menu: Kelmora. Installed programs in the settings removes it again."
    "KelDone|Removed|REMOVE~=\"ALL\"|[ProductName] is removed|[ProductName] [ProductVersion] is removed from this computer, with its entry in the Start menu and the simulated brick."
    "KelCancelled|Cancelled|1|Nothing was changed|Setup of [ProductName] [ProductVersion] was cancelled before it changed anything: this computer is as it was."
    "KelFailed|Failed|1|[ProductName] could not make the changes|Windows Installer stopped with an error and undid what it had done, so this computer is as it was. To read why, run the package again from a prompt with a log: msiexec /i kelmora-[ProductVersion]-win32.msi /l*v install.log")
foreach(entry IN LISTS msi_page_texts)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 dialog)
  list(GET entry 1 control)
  list(GET entry 2 shown)
  list(GET entry 3 title)
  list(GET entry 4 body)
  if(shown STREQUAL "1")
    set(attributes ${msi_text})
  else()
    set(attributes ${msi_hidden_text})
    foreach(part IN ITEMS Title Body)
      list(APPEND msi_page_rows
           "INSERT INTO `ControlCondition` (`Dialog_`, `Control_`, `Action`, `Condition`) VALUES ('${dialog}', '${control}${part}', 'Show', '${shown}')")
    endforeach()
  endif()
  list(APPEND msi_page_rows
       "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('${dialog}', '${control}Title', 'Text', 20, 20, 330, 30, ${attributes}, '{\\KelTitle}${title}')"
       "INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('${dialog}', '${control}Body', 'Text', 20, 60, 330, 150, ${attributes}, '${body}')")
endforeach()

# When the pages come: the first before anything changes on a new installation only, the
# progress while the installer works, and the last ones where the installation ends (-1 done,
# -2 cancelled, -3 failed).
list(APPEND msi_page_rows
     "INSERT INTO `InstallUISequence` (`Action`, `Condition`, `Sequence`) VALUES ('KelWelcome', 'NOT Installed', 1297)"
     "INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('KelProgress', 1299)"
     "INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('KelDone', -1)"
     "INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('KelCancelled', -2)"
     "INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('KelFailed', -3)")
