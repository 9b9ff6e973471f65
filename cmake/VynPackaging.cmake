# What `cmake --install` puts under the prefix besides the programs: the runtime library with its
# public header, the CMake package (find_package(Vyn) gives Vyn::vyn1), vyn1.pc, the package's
# copyright and changelog; and the runtime's Debian package, built with CPack (`cpack -G DEB` in
# the build tree). Included once every target exists.
include(CMakePackageConfigHelpers)

set_target_properties(vyn1 PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
install(TARGETS vyn1 EXPORT VynTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/src/launch/vyninit.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vyn)

install(EXPORT VynTargets NAMESPACE Vyn:: FILE VynTargets.cmake DESTINATION ${VYN_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VynConfig.cmake.in
  ${CMAKE_BINARY_DIR}/generated/package/VynConfig.cmake
  INSTALL_DESTINATION ${VYN_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/generated/package/VynConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/generated/package/VynConfig.cmake
              ${CMAKE_BINARY_DIR}/generated/package/VynConfigVersion.cmake
        DESTINATION ${VYN_INSTALL_CMAKEDIR})

# The pkg-config file finds the prefix from its own place, so the installation can move.
file(RELATIVE_PATH VYN_PC_TO_PREFIX /${VYN_INSTALL_PKGCONFIGDIR} /)
string(REGEX REPLACE "/$" "" VYN_PC_TO_PREFIX "${VYN_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/vyn1.pc.in ${CMAKE_BINARY_DIR}/generated/package/vyn1.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/package/vyn1.pc DESTINATION ${VYN_INSTALL_PKGCONFIGDIR})

if(VYN_INSTALL_KEY_SET)
  message(WARNING "VYN_INSTALL_KEY_SET: the key set in ${VYN_KEY_DIR_RESOLVED}, private key "
                  "included, is installed into ${VYN_INSTALL_KEY_DIR}")
  install(FILES ${VYN_KEY_DIR_RESOLVED}/private_key.pem ${VYN_KEY_DIR_RESOLVED}/public_key.pem
                ${VYN_KEY_DIR_RESOLVED}/passphrase ${VYN_KEY_DIR_RESOLVED}/iv
          DESTINATION ${VYN_INSTALL_KEY_DIR})
endif()

# The copyright and the changelog that a Debian package carries (the changelog names this version,
# both the time of the build, or $SOURCE_DATE_EPOCH), and the manual pages; all compressed as
# Debian wants them.
set(VYN_PACKAGE_MAINTAINER "Vyn maintainers <vyn@example.org>" CACHE STRING
    "Maintainer of the runtime's package (Name <address>)")
string(TIMESTAMP VYN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP VYN_COPYRIGHT_YEAR "%Y" UTC)
set(vyn_package_dir ${CMAKE_BINARY_DIR}/generated/package)
configure_file(${PROJECT_SOURCE_DIR}/packaging/deb/changelog.in ${vyn_package_dir}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/deb/copyright.in ${vyn_package_dir}/copyright @ONLY)
find_program(VYN_GZIP gzip REQUIRED)
set(vyn_compressed_docs "")
foreach(file ${vyn_package_dir}/changelog ${PROJECT_SOURCE_DIR}/docs/man/vyn.1
             ${PROJECT_SOURCE_DIR}/docs/man/vyn-pack.1 ${PROJECT_SOURCE_DIR}/docs/man/vyn-check.1)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${vyn_package_dir}/${name}.gz
    COMMAND ${VYN_GZIP} -9n -c ${file} > ${vyn_package_dir}/${name}.gz
    DEPENDS ${file})
  list(APPEND vyn_compressed_docs ${vyn_package_dir}/${name}.gz)
endforeach()
add_custom_target(vyn_package_docs ALL DEPENDS ${vyn_compressed_docs})
install(FILES ${vyn_package_dir}/copyright ${vyn_package_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vyn)
install(FILES ${vyn_package_dir}/vyn.1.gz ${vyn_package_dir}/vyn-pack.1.gz
              ${vyn_package_dir}/vyn-check.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vyn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VYN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "runtime for desktop applications written in HTML and script")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vyn runs web applications as desktop programs: a host
executable starts the runtime library, which opens the application's pages in a
web view and gives their script access to files, dialogs, windows, menus,
programs and the network. This package holds the runtime library libvyn1 with
its header, CMake package and pkg-config file, the host vyn, the bundle and
package writer vyn-pack and the script checker vyn-check.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The library's own dependencies come from dpkg-shlibdeps; vyn-pack runs the toolkit's rcc.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qtbase5-dev-tools")
# The library is public: the dynamic linker's cache is refreshed through the ldconfig trigger
# (CPack also adds maintainer scripts that run ldconfig).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/deb/triggers)
include(CPack)
