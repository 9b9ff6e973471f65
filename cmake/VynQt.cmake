# The toolkit of the configured engine. VYN_ENGINE picks the web engine and with it the Qt major
# version: "webkit" is QtWebKit 5.212 on Qt 5.15 (the default build), "webengine" Qt WebEngine on
# Qt 6.4. Both provide the versionless Qt:: targets; CMake code of ours links those, and reads
# VYN_QT_MAJOR where the two differ.
#
# The runtime (src/ above the core, the host, vyn-check, the examples and the packages) is built on
# QtWebKit only for now: VYN_WITH_RUNTIME says whether this configuration builds it. Without it the
# build holds the core, vyn-pack, the benchmark programs of the engine and the tests of those.
set(VYN_ENGINE webkit CACHE STRING "The web engine: webkit (Qt 5.15, QtWebKit) or webengine (Qt 6, Qt WebEngine)")
set_property(CACHE VYN_ENGINE PROPERTY STRINGS webkit webengine)

set(vyn_qt_components Core Network)
if(VYN_BUILD_TESTS)
  list(APPEND vyn_qt_components Test)
endif()
if(VYN_ENGINE STREQUAL "webkit")
  set(VYN_QT_MAJOR 5)
  set(VYN_WITH_RUNTIME ON)
  find_package(Qt5 5.15 REQUIRED COMPONENTS ${vyn_qt_components} Gui Widgets PrintSupport DBus WebKit WebKitWidgets)
elseif(VYN_ENGINE STREQUAL "webengine")
  set(VYN_QT_MAJOR 6)
  set(VYN_WITH_RUNTIME OFF)
  find_package(Qt6 6.4 REQUIRED COMPONENTS ${vyn_qt_components} Gui Widgets WebEngineCore
               WebEngineWidgets)
  message(STATUS "VYN_ENGINE=webengine builds the core, vyn-pack, the WebEngine floor benchmark "
                 "and their tests; the runtime library, the host, vyn-check, the examples and the "
                 "packages are built with VYN_ENGINE=webkit only, until the runtime runs on Qt WebEngine")
else()
  message(FATAL_ERROR "VYN_ENGINE is \"${VYN_ENGINE}\"; it must be webkit or webengine")
endif()
# The include folders of QtCore, for the checks that look at the toolkit's headers.
set(VYN_QT_CORE_INCLUDE_DIRS ${Qt${VYN_QT_MAJOR}Core_INCLUDE_DIRS})
