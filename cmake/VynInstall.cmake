# Where `cmake --install` puts things, and the relative paths that keep an installation
# relocatable: executables find the runtime library through an $ORIGIN-relative RUNPATH, and
# vyn-pack finds the installed key folder relative to itself. Included before the targets exist.
#
# Every installed file belongs to one of two components, which CPack makes the two Debian packages
# (cmake/VynPackaging.cmake): "runtime", what an application needs to run (the library and the
# host), and "author", what its author needs to make it (vyn-pack, vyn-check, the development files,
# the declarations and the public half of the key set).

# The library folder is chosen before (cmake/VynLibraryFolder.cmake).
include(GNUInstallDirs)

set(VYN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vyn)
set(VYN_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(VYN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vyn)

# The key folder that vyn-pack reads when neither --keys nor $VYN_KEY_DIR names one. A relative
# value lies under the installation prefix. The author component installs the public half of the
# build's key set there, public_key.pem and iv, which is all that writing bundles needs; never the
# private key or its passphrase.
set(VYN_INSTALL_KEY_DIR ${VYN_INSTALL_DATADIR}/keys CACHE STRING
    "Key folder of an installed vyn-pack (relative to the prefix, or absolute)")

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

# vyn_install_tool(TARGET COMPONENT): a program that the installation ships in bin/, as part of
# COMPONENT ("runtime" or "author").
function(vyn_install_tool target component)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${VYN_EXECUTABLE_RUNPATH}")
  if(VYN_EXECUTABLE_RUNPATH STREQUAL "$ORIGIN/../lib")
    set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
  else()
    set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN/../lib")
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
endfunction()
