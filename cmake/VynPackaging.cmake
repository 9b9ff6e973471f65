# What `cmake --install` puts under the prefix besides the programs, component by component
# (cmake/VynInstall.cmake), and the two Debian packages that CPack makes of them (`cpack -G DEB` in
# the build tree):
#   vyn       the runtime component: the library, the host vyn and its manual page; it depends on
#             the Qt libraries it runs on, never on the toolkit's development tools
#   vyn-dev   the author component: vyn-pack and vyn-check with their manual pages, the public
#             header, the CMake package (find_package(Vyn) gives Vyn::vyn1) and vyn1.pc, the
#             script declarations vyn.d.ts, the build route's engine-syntax.js and the public half
#             of the key set; it depends on vyn of this version and on the toolkit's rcc
# The WebEngine build makes vyn-webengine and vyn-webengine-dev of the same files, built on Qt 6
# and Qt WebEngine: each provides, replaces and conflicts with its QtWebKit twin, so that one of
# the two runtimes is installed and applications that depend on vyn take either.
# Each package has its copyright and changelog. Included once every target exists.
if(VYN_ENGINE STREQUAL "webkit")
  set(VYN_RUNTIME_PACKAGE vyn)
  set(VYN_AUTHOR_PACKAGE vyn-dev)
  set(vyn_engine_words "QtWebKit 5.212 on Qt 5")
  # SVG icons need the toolkit's plugin.
  set(vyn_runtime_depends "libqt5svg5")
  set(vyn_rcc_package qtbase5-dev-tools)
else()
  set(VYN_RUNTIME_PACKAGE vyn-webengine)
  set(VYN_AUTHOR_PACKAGE vyn-webengine-dev)
  set(vyn_engine_words "Qt WebEngine on Qt 6")
  # SVG icons need the toolkit's plugin. (The engine's render and helper processes come in a
  # package of their own, which the engine library's shlibs name.)
  set(vyn_runtime_depends "libqt6svg6")
  set(vyn_rcc_package qt6-base-dev-tools)
  foreach(pair RUNTIME:vyn AUTHOR:vyn-dev)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 component)
    list(GET pair 1 twin)
    set(CPACK_DEBIAN_${component}_PACKAGE_PROVIDES "${twin} (= ${PROJECT_VERSION})")
    set(CPACK_DEBIAN_${component}_PACKAGE_CONFLICTS ${twin})
    set(CPACK_DEBIAN_${component}_PACKAGE_REPLACES ${twin})
  endforeach()
endif()
include(CMakePackageConfigHelpers)

set_target_properties(vyn1 PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
install(TARGETS vyn1 EXPORT VynTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
          COMPONENT runtime NAMELINK_COMPONENT author
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/src/launch/vyninit.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vyn
        COMPONENT author)

install(EXPORT VynTargets NAMESPACE Vyn:: FILE VynTargets.cmake DESTINATION ${VYN_INSTALL_CMAKEDIR}
        COMPONENT author)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VynConfig.cmake.in
  ${CMAKE_BINARY_DIR}/generated/package/VynConfig.cmake
  INSTALL_DESTINATION ${VYN_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/generated/package/VynConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/generated/package/VynConfig.cmake
              ${CMAKE_BINARY_DIR}/generated/package/VynConfigVersion.cmake
        DESTINATION ${VYN_INSTALL_CMAKEDIR} COMPONENT author)

# The pkg-config file finds the prefix from its own place, so the installation can move.
file(RELATIVE_PATH VYN_PC_TO_PREFIX /${VYN_INSTALL_PKGCONFIGDIR} /)
string(REGEX REPLACE "/$" "" VYN_PC_TO_PREFIX "${VYN_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/vyn1.pc.in ${CMAKE_BINARY_DIR}/generated/package/vyn1.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/package/vyn1.pc DESTINATION ${VYN_INSTALL_PKGCONFIGDIR}
        COMPONENT author)

# What authors write applications with: the declarations of the script interface, the last step of
# the build route, and the public half of the key set, readable by every user (the key files of the
# build are the owner's alone).
install(FILES ${PROJECT_SOURCE_DIR}/docs/vyn.d.ts ${PROJECT_SOURCE_DIR}/tools/route/engine-syntax.js
        DESTINATION ${VYN_INSTALL_DATADIR} COMPONENT author)
install(FILES ${VYN_KEY_DIR_RESOLVED}/public_key.pem ${VYN_KEY_DIR_RESOLVED}/iv
        DESTINATION ${VYN_INSTALL_KEY_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ COMPONENT author)

# The copyright and the changelog that a Debian package carries (the changelog names this version,
# both the time of the build, or $SOURCE_DATE_EPOCH), and the manual pages; all compressed as
# Debian wants them.
set(VYN_PACKAGE_MAINTAINER "Vyn maintainers <vyn@example.org>" CACHE STRING
    "Maintainer of the runtime's packages (Name <address>)")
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
install(FILES ${vyn_package_dir}/vyn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
install(FILES ${vyn_package_dir}/vyn-pack.1.gz ${vyn_package_dir}/vyn-check.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT author)
foreach(component_package runtime:${VYN_RUNTIME_PACKAGE} author:${VYN_AUTHOR_PACKAGE})
  string(REPLACE ":" ";" pair ${component_package})
  list(GET pair 0 component)
  list(GET pair 1 package)
  install(FILES ${vyn_package_dir}/copyright ${vyn_package_dir}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
# The runtime package holds the library and the host that starts it, so that an application's
# package depends on one package; lintian would name it after the library.
configure_file(${PROJECT_SOURCE_DIR}/packaging/deb/runtime.lintian-overrides.in
               ${vyn_package_dir}/runtime.lintian-overrides @ONLY)
install(FILES ${vyn_package_dir}/runtime.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${VYN_RUNTIME_PACKAGE}
        COMPONENT runtime)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VYN_RUNTIME_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VYN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime author)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${VYN_RUNTIME_PACKAGE})
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
"runtime for desktop applications written in HTML and script
Vyn runs web applications as desktop programs: a host executable starts the
runtime library, which opens the application's pages in a web view and gives
their script access to files, dialogs, windows, menus, programs and the
network. This package holds the runtime library libvyn1 and the host vyn,
which the packages of applications depend on, built on ${vyn_engine_words}.")
# The library's own dependencies come from dpkg-shlibdeps, the rest is named above. The library is
# public: the dynamic linker's cache is refreshed through the ldconfig trigger.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${vyn_runtime_depends}")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/deb/triggers)

set(CPACK_DEBIAN_AUTHOR_PACKAGE_NAME ${VYN_AUTHOR_PACKAGE})
set(CPACK_DEBIAN_AUTHOR_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_AUTHOR_DESCRIPTION
"tools for writing and packaging Vyn applications
Vyn runs web applications as desktop programs. This package holds what their
authors need: the bundle and package writer vyn-pack, the script checker
vyn-check, the runtime's header, CMake package and pkg-config file, the
TypeScript declarations of its script interface, the last step of the build
route for its web engine, and the public half of the runtime's bundle key set,
with which vyn-pack writes bundles that the runtime of this version opens. The
checker compiles scripts in ${vyn_engine_words}.")
# vyn-pack runs the toolkit's resource compiler rcc.
set(CPACK_DEBIAN_AUTHOR_PACKAGE_DEPENDS "${VYN_RUNTIME_PACKAGE} (= ${PROJECT_VERSION}), ${vyn_rcc_package}")

# CPack's staging tree is for the owner alone; and CPack gives a package with a public library
# maintainer scripts that call ldconfig, beside the trigger that Debian wants instead, which go
# after the build.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/VynCPackStaging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/VynDebLdconfig.cmake)
include(CPack)
