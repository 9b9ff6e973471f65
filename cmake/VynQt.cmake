# The toolkit of the configured engine. VYN_ENGINE picks the web engine and with it the Qt major
# version: "webkit" is QtWebKit 5.212 on Qt 5.15 (the default build), "webengine" Qt WebEngine on
# Qt 6.4. Both provide the versionless Qt:: targets; CMake code of ours links those, and reads
# VYN_QT_MAJOR where the two differ.
#
# Both build the whole runtime. vyn-check compiles scripts in QtWebKit and is built on that engine
# only: VYN_WITH_CHECKER says whether this configuration builds it.
set(VYN_ENGINE webkit CACHE STRING "The web engine: webkit (Qt 5.15, QtWebKit) or webengine (Qt 6, Qt WebEngine)")
set_property(CACHE VYN_ENGINE PROPERTY STRINGS webkit webengine)

set(vyn_qt_components Core Network)
if(VYN_BUILD_TESTS)
  list(APPEND vyn_qt_components Test)
endif()
if(VYN_ENGINE STREQUAL "webkit")
  set(VYN_QT_MAJOR 5)
  set(VYN_WITH_CHECKER ON)
  find_package(Qt5 5.15 REQUIRED COMPONENTS ${vyn_qt_components} Gui Widgets PrintSupport DBus WebKit WebKitWidgets)
  set(VYN_ENGINE_LIBRARIES Qt5::WebKit Qt5::WebKitWidgets)
elseif(VYN_ENGINE STREQUAL "webengine")
  set(VYN_QT_MAJOR 6)
  set(VYN_WITH_CHECKER OFF)
  find_package(Qt6 6.4 REQUIRED COMPONENTS ${vyn_qt_components} Gui Widgets PrintSupport DBus
               WebEngineCore WebEngineWidgets)
  set(VYN_ENGINE_LIBRARIES Qt6::WebEngineCore Qt6::WebEngineWidgets)
else()
  message(FATAL_ERROR "VYN_ENGINE is \"${VYN_ENGINE}\"; it must be webkit or webengine")
endif()
# The include folders of QtCore, for the checks that look at the toolkit's headers.
set(VYN_QT_CORE_INCLUDE_DIRS ${Qt${VYN_QT_MAJOR}Core_INCLUDE_DIRS})
