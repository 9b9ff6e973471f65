# Debian's multiarch library folder (lib/x86_64-linux-gnu) where the toolchain names one, as its
# packages want it; the dynamic linker and pkg-config look there under /usr and /usr/local alike.
# Included before the toolkit is found: Qt 6's packages include GNUInstallDirs, which would settle
# the folder as plain lib/ for a prefix other than /usr.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR})
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH
      "Object code libraries (LIBDIR)")
endif()
