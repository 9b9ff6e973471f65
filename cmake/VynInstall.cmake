# Where `cmake --install` puts things, and the relative paths that keep an installation
# relocatable: executables find the runtime library through an $ORIGIN-relative RUNPATH, and
# vyn-pack finds the installed key folder relative to itself. Included before the targets exist.
include(GNUInstallDirs)

set(VYN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vyn)
set(VYN_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The key folder that vyn-pack reads when neither --keys nor $VYN_KEY_DIR names one. A relative
# value lies under the installation prefix. Nothing is installed there unless VYN_INSTALL_KEY_SET is
# on: a packager who ships a key set of their own for their users' vyn-pack turns it on (configured
# with that key set as VYN_KEY_DIR).
set(VYN_INSTALL_KEY_DIR ${CMAKE_INSTALL_DATADIR}/vyn/keys CACHE STRING
    "Key folder of an installed vyn-pack (relative to the prefix, or absolute)")
option(VYN_INSTALL_KEY_SET "Install the build's key set, private key included, into VYN_INSTALL_KEY_DIR" OFF)

# Executables in bin/ load libraries from the library folder, wherever the prefix ends up. The build
# tree has bin/ and lib/ side by side: with the usual library folder "lib" the same RUNPATH serves
# both, unchanged by the installation.
file(RELATIVE_PATH vyn_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set(VYN_EXECUTABLE_RUNPATH "$ORIGIN/${vyn_bin_to_lib}")
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# The key folder as vyn-pack sees it: relative to its own folder, or absolute.
if(IS_ABSOLUTE "${VYN_INSTALL_KEY_DIR}")
  set(VYN_KEY_DIR_FROM_BIN "${VYN_INSTALL_KEY_DIR}")
else()
  file(RELATIVE_PATH VYN_KEY_DIR_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${VYN_INSTALL_KEY_DIR})
  # The build tree mirrors the installation: the build's vyn-pack finds the build's key set at the
  # same place relative to itself.
  get_filename_component(vyn_build_key_parent ${CMAKE_BINARY_DIR}/${VYN_INSTALL_KEY_DIR} DIRECTORY)
  file(MAKE_DIRECTORY ${vyn_build_key_parent})
  file(CREATE_LINK ${VYN_KEY_DIR_RESOLVED} ${CMAKE_BINARY_DIR}/${VYN_INSTALL_KEY_DIR} SYMBOLIC)
endif()

# vyn_install_tool(TARGET): a program that the installation ships in bin/.
function(vyn_install_tool target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${VYN_EXECUTABLE_RUNPATH}")
  if(VYN_EXECUTABLE_RUNPATH STREQUAL "$ORIGIN/../lib")
    set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
  else()
    set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN/../lib")
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
