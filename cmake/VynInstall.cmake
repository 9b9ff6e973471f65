# Where `cmake --install` puts things, and the relative paths that keep an installation
# relocatable: executables find the runtime library through an $ORIGIN-relative RUNPATH. Included
# before the targets exist.
include(GNUInstallDirs)

set(VYN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vyn)
set(VYN_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Executables in bin/ load libraries from the library folder, wherever the prefix ends up. The build
# tree has bin/ and lib/ side by side: with the usual library folder "lib" the same RUNPATH serves
# both, unchanged by the installation.
file(RELATIVE_PATH vyn_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set(VYN_EXECUTABLE_RUNPATH "$ORIGIN/${vyn_bin_to_lib}")
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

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
