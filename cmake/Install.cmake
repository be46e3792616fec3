# Installing Catalox: the program into bin/, its manual page into share/man/man1/, and a
# Debian package built by CPack from the same install rules.

include(GNUInstallDirs)

install(TARGETS catalox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages are installed gzip-compressed, as Debian packages carry them; man reads both.
set(CATALOX_MANUAL ${PROJECT_SOURCE_DIR}/docs/catalox.1)
find_program(CATALOX_GZIP gzip)
if(CATALOX_GZIP)
  set(CATALOX_MANUAL_GZ ${PROJECT_BINARY_DIR}/catalox.1.gz)
  add_custom_command(
    OUTPUT ${CATALOX_MANUAL_GZ}
    COMMAND ${CATALOX_GZIP} -9 -n -c ${CATALOX_MANUAL} > ${CATALOX_MANUAL_GZ}
    DEPENDS ${CATALOX_MANUAL}
    COMMENT "Compressing the manual page")
  add_custom_target(catalox_manual ALL DEPENDS ${CATALOX_MANUAL_GZ})
  install(FILES ${CATALOX_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${CATALOX_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The Debian package (cpack -G DEB in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME catalox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Catalox developers")
set(CPACK_PACKAGE_CONTACT "Catalox developers <catalox@localhost>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Catalox developers <catalox@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "file catalogue tool for bulletin-board systems")
# The long description, in lines that dpkg shows as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Catalox reads the master list of a bulletin-board system's downloadable files"
  "(code page 437 text: subject headers, one line per file, a closing totals line)"
  "and writes the listings that the board shows its callers: a new master list with"
  "per-subject totals, subject-totals bulletins and recent-uploads bulletins, each"
  "plain and with ANSI colour, and the whole catalogue as a web page (/H) and as a"
  "JSON document (/J). It has a full-screen interactive mode for an 80x25 terminal"
  "and a batch mode to run from cron. catalox --check reports the lines of a list"
  "that are not read the way they look; catalox --make-list makes the master list"
  "from the board's file areas, reading descriptions from FILES.BBS, DESCRIPT.ION"
  "and the archives themselves.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

# The runtime dependencies come from the binary itself where dpkg-shlibdeps can read them.
find_program(CATALOX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CATALOX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncursesw6, libtinfo6, libarchive13, libc6, libstdc++6")
endif()

include(CPack)

if(BUILD_TESTING)
  find_program(CATALOX_BASH bash REQUIRED)
  add_test(NAME package_deb
           COMMAND ${CATALOX_BASH} ${PROJECT_SOURCE_DIR}/tests/package/deb_package_test.sh
                   ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
  add_test(NAME manual_lint
           COMMAND ${CATALOX_BASH} ${PROJECT_SOURCE_DIR}/tests/package/manual_lint_test.sh
                   ${CATALOX_MANUAL})
  set_tests_properties(package_deb manual_lint PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(package_deb PROPERTIES TIMEOUT 600
    ENVIRONMENT "CMAKE=${CMAKE_COMMAND};CPACK=${CMAKE_CPACK_COMMAND}")
endif()
