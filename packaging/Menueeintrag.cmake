# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time: installs the menu entry, naming the program by its full path unless it
# lives under /usr. Set before: KOSTRIX_EINTRAG (the entry in the sources), KOSTRIX_EINTRAG_BAU
# (where the adjusted copy is written), KOSTRIX_BINDIR, KOSTRIX_DATADIR.
file(READ "${KOSTRIX_EINTRAG}" eintrag)
set(programm "${CMAKE_INSTALL_PREFIX}/${KOSTRIX_BINDIR}/aol-kostrix")
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  # A path with blanks or characters the Exec key reserves stays with the plain name.
  if(programm MATCHES "^[-A-Za-z0-9_./+,:@=]+$")
    string(REPLACE "\nExec=aol-kostrix\n" "\nExec=${programm}\n" eintrag "${eintrag}")
  else()
    message(STATUS "Menüeintrag ruft aol-kostrix ohne Pfad auf: ${programm} enthält Sonderzeichen")
  endif()
endif()
file(WRITE "${KOSTRIX_EINTRAG_BAU}" "${eintrag}")
file(INSTALL "${KOSTRIX_EINTRAG_BAU}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${KOSTRIX_DATADIR}/applications")
