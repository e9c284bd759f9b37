# The API reference: Doxygen over the engine's public headers and the guide in docs/,
# HTML in build/api-docs/html/, installed with the "dev" component. Every public class
# and operation must be documented: a Doxygen warning fails the build of the reference.
include(GNUInstallDirs)
find_package(Doxygen 1.9)
option(TALLOWICK_DOCS "Build the engine's API reference (needs Doxygen)" ${DOXYGEN_FOUND})
if(NOT TALLOWICK_DOCS)
  return()
endif()
if(NOT DOXYGEN_FOUND)
  message(FATAL_ERROR "TALLOWICK_DOCS needs Doxygen: install Debian's doxygen")
endif()

set(TALLOWICK_API_DOCS_DIR ${CMAKE_BINARY_DIR}/api-docs)
file(GLOB TALLOWICK_API_DOCS_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
list(APPEND TALLOWICK_API_DOCS_PAGES ${CMAKE_SOURCE_DIR}/docs/namespace.dox)
list(JOIN TALLOWICK_PUBLIC_HEADERS " " headers)
list(JOIN TALLOWICK_TESTING_HEADERS " " testing_headers)
list(JOIN TALLOWICK_API_DOCS_PAGES " " pages)
set(TALLOWICK_API_DOCS_INPUT "${headers} ${testing_headers} ${pages}")
configure_file(${CMAKE_SOURCE_DIR}/docs/Doxyfile.in ${CMAKE_BINARY_DIR}/Doxyfile @ONLY)

add_custom_command(OUTPUT ${TALLOWICK_API_DOCS_DIR}/html/index.html
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TALLOWICK_API_DOCS_DIR}
  COMMAND Doxygen::doxygen ${CMAKE_BINARY_DIR}/Doxyfile
  # A filter that failed hands Doxygen empty headers, which it documents without a warning.
  COMMAND test -f ${TALLOWICK_API_DOCS_DIR}/html/classtw_1_1GameManager.html
  DEPENDS ${TALLOWICK_PUBLIC_HEADERS} ${TALLOWICK_TESTING_HEADERS} ${TALLOWICK_API_DOCS_PAGES}
    ${CMAKE_BINARY_DIR}/Doxyfile ${CMAKE_SOURCE_DIR}/tools/doxygen-filter.pl
  COMMENT "Building the API reference"
  VERBATIM)
add_custom_target(api_docs ALL DEPENDS ${TALLOWICK_API_DOCS_DIR}/html/index.html)
set(TALLOWICK_API_DOCS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/libtallowick-dev/html)
install(DIRECTORY ${TALLOWICK_API_DOCS_DIR}/html/
  DESTINATION ${TALLOWICK_API_DOCS_INSTALL_DIR} COMPONENT dev)
# Debian ships one jQuery for every package (libjs-jquery): the reference links to it
# instead of carrying Doxygen's copy (relative, as Debian wants links within /usr). The
# pages use only jQuery's core.
set(TALLOWICK_SYSTEM_JQUERY /usr/share/javascript/jquery/jquery.js)
if(EXISTS ${TALLOWICK_SYSTEM_JQUERY})
  install(CODE "
    set(html \"\${CMAKE_INSTALL_PREFIX}/${TALLOWICK_API_DOCS_INSTALL_DIR}\")
    file(RELATIVE_PATH jquery \"\${html}\" ${TALLOWICK_SYSTEM_JQUERY})
    file(REMOVE \"\$ENV{DESTDIR}\${html}/jquery.js\")
    file(CREATE_LINK \"\${jquery}\" \"\$ENV{DESTDIR}\${html}/jquery.js\" SYMBOLIC)
  " COMPONENT dev)
endif()
