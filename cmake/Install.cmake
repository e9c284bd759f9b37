# cmake --install: the program under lib/, its data under share/, a launcher in bin/
# that starts it from the data, and a desktop entry.
include(GNUInstallDirs)

set(TALLOWICK_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/tallowick)
set(TALLOWICK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tallowick)

install(TARGETS tallowick RUNTIME DESTINATION ${TALLOWICK_PROGRAM_DIR})
install(DIRECTORY ${TALLOWICK_RUN_DIR}/sprites ${TALLOWICK_RUN_DIR}/sounds
  DESTINATION ${TALLOWICK_DATA_DIR})
install(FILES ${TALLOWICK_RUN_DIR}/tw-font.ttf DESTINATION ${TALLOWICK_DATA_DIR})

configure_file(${CMAKE_SOURCE_DIR}/tools/install/tallowick.in ${CMAKE_BINARY_DIR}/tallowick-launcher @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/tallowick-launcher DESTINATION ${CMAKE_INSTALL_BINDIR}
  RENAME tallowick)
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/tallowick.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
