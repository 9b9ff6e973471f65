# vyn_project_options: the compile and link options of every target of ours, as a usage
# requirement that each target links privately (executables too, for the sanitizer's link flags).
# Warnings, the toolkit's guards against implicit string casts, the deprecation cut-off and, with
# VYN_SANITIZE, AddressSanitizer and UndefinedBehaviorSanitizer.
add_library(vyn_project_options INTERFACE)
target_compile_options(vyn_project_options INTERFACE -Wall -Wextra)
target_compile_definitions(vyn_project_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
if(VYN_SANITIZE)
  target_compile_options(vyn_project_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vyn_project_options INTERFACE -fsanitize=address,undefined)
endif()
