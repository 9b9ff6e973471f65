#pragma once

// The library's single export. The host passes its argument vector and the launch settings:
// settingsKind 1 points at a QVariantMap of the Qt that the library is built with (the CMake
// package's Vyn_QT_VERSION_MAJOR, vyn1.pc's variable qtmajor: 5 with QtWebKit, 6 with Qt
// WebEngine), 2 at a std::map<std::string, std::string>, any other kind is not read. Returns the
// exit code of the application's event loop.

#if defined(_WIN32)
#  if defined(VYN_BUILDING_LIBRARY)
#    define VYN_EXPORT __declspec(dllexport)
#  else
#    define VYN_EXPORT __declspec(dllimport)
#  endif
#else
#  define VYN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" VYN_EXPORT int vyn_init(int argc, char** argv, void* settings, int settingsKind);
