# Bundle key material is a build setting, never source. VYN_KEY_DIR names a directory holding
# private_key.pem (RSA 2048, traditional PEM under DES-EDE3-CBC), public_key.pem, passphrase
# (18 ASCII characters) and iv (16 bytes as hex). Without it, a fresh set is generated once in the
# build tree and reused.
#
# vyn_add_key_material(TARGET) gives TARGET's sources the header <vynkeymaterial.h> with the
# private key, its passphrase and the initialisation vector. Only the runtime library takes it: the
# key is compiled in as data, never as a resource that a page could read. The generated header and
# the target's object folder are owner-only.

set(VYN_KEY_DIR "" CACHE PATH "Directory with the bundle key set (generated in the build tree when empty)")

function(vyn_generate_key_set dir)
  find_program(VYN_OPENSSL_EXECUTABLE openssl REQUIRED)
  message(STATUS "Generating a bundle key set in ${dir}")
  file(MAKE_DIRECTORY ${dir})
  file(CHMOD ${dir} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  execute_process(COMMAND ${VYN_OPENSSL_EXECUTABLE} rand -base64 18
    OUTPUT_VARIABLE random OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(SUBSTRING "${random}" 0 18 passphrase)
  execute_process(COMMAND ${VYN_OPENSSL_EXECUTABLE} rand -hex 16
    OUTPUT_VARIABLE iv OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE ${dir}/passphrase.tmp "${passphrase}")
  file(WRITE ${dir}/iv.tmp "${iv}\n")
  file(CHMOD ${dir}/passphrase.tmp ${dir}/iv.tmp PERMISSIONS OWNER_READ OWNER_WRITE)
  execute_process(
    COMMAND ${VYN_OPENSSL_EXECUTABLE} genrsa -traditional -des3 -passout file:${dir}/passphrase.tmp
            -out ${dir}/private_key.pem 2048
    OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND ${VYN_OPENSSL_EXECUTABLE} rsa -in ${dir}/private_key.pem -passin file:${dir}/passphrase.tmp
            -pubout -out ${dir}/public_key.pem
    OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  # The passphrase file appears last: a half-written set is generated again on the next run.
  file(RENAME ${dir}/iv.tmp ${dir}/iv)
  file(RENAME ${dir}/passphrase.tmp ${dir}/passphrase)
endfunction()

if(VYN_KEY_DIR)
  get_filename_component(VYN_KEY_DIR_RESOLVED "${VYN_KEY_DIR}" ABSOLUTE)
else()
  set(VYN_KEY_DIR_RESOLVED ${CMAKE_BINARY_DIR}/keys)
  if(NOT EXISTS ${VYN_KEY_DIR_RESOLVED}/passphrase)
    vyn_generate_key_set(${VYN_KEY_DIR_RESOLVED})
  endif()
endif()

foreach(name private_key.pem public_key.pem passphrase iv)
  if(NOT EXISTS ${VYN_KEY_DIR_RESOLVED}/${name})
    message(FATAL_ERROR "VYN_KEY_DIR: ${VYN_KEY_DIR_RESOLVED} has no ${name}")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${VYN_KEY_DIR_RESOLVED}/private_key.pem ${VYN_KEY_DIR_RESOLVED}/passphrase
  ${VYN_KEY_DIR_RESOLVED}/iv)

# Both files may end in a line break; nothing else is trimmed.
file(READ ${VYN_KEY_DIR_RESOLVED}/passphrase passphrase)
string(REGEX REPLACE "\r?\n$" "" passphrase "${passphrase}")
string(LENGTH "${passphrase}" length)
if(NOT length EQUAL 18 OR NOT passphrase MATCHES "^[ -~]+$")
  message(FATAL_ERROR "VYN_KEY_DIR: the passphrase must be 18 printable ASCII characters")
endif()
file(READ ${VYN_KEY_DIR_RESOLVED}/iv iv)
string(STRIP "${iv}" iv)
if(NOT iv MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "VYN_KEY_DIR: the iv must be 16 bytes written as 32 hex digits")
endif()
string(LENGTH "${iv}" length)
if(NOT length EQUAL 32)
  message(FATAL_ERROR "VYN_KEY_DIR: the iv must be 16 bytes written as 32 hex digits")
endif()

# Both values become byte lists, so that no character needs escaping in C++.
function(vyn_hex_to_bytes hex out)
  string(REGEX REPLACE "([0-9a-fA-F][0-9a-fA-F])" "0x\\1, " bytes "${hex}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()
string(HEX "${passphrase}" passphrase_hex)
vyn_hex_to_bytes("${passphrase_hex}" VYN_KEY_PASSPHRASE_BYTES)
vyn_hex_to_bytes("${iv}" VYN_KEY_IV_BYTES)
file(READ ${VYN_KEY_DIR_RESOLVED}/private_key.pem pem_hex HEX)
vyn_hex_to_bytes("${pem_hex}" VYN_KEY_PEM_BYTES)

set(VYN_KEY_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated/keys)
file(MAKE_DIRECTORY ${VYN_KEY_GENERATED_DIR})
file(CHMOD ${VYN_KEY_GENERATED_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vynkeymaterial.h.in
  ${VYN_KEY_GENERATED_DIR}/vynkeymaterial.h @ONLY)
file(CHMOD ${VYN_KEY_GENERATED_DIR}/vynkeymaterial.h PERMISSIONS OWNER_READ OWNER_WRITE)
unset(passphrase)
unset(passphrase_hex)
unset(pem_hex)
unset(iv)
unset(VYN_KEY_PEM_BYTES)
unset(VYN_KEY_PASSPHRASE_BYTES)
unset(VYN_KEY_IV_BYTES)

function(vyn_add_key_material target)
  target_include_directories(${target} PRIVATE ${VYN_KEY_GENERATED_DIR})
  # The target's objects hold the key too: its object folder is for the owner alone.
  set(objects ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir)
  file(MAKE_DIRECTORY ${objects})
  file(CHMOD ${objects} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
