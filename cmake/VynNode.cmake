# Node.js and the npm packages of package.json (scripts/setup-deps installs them with npm ci). The
# build uses them for the polyfill bundle (tools/polyfills) and the modern example, the tests for
# the declarations and the build route. Both are found where they usually are, or named:
#   VYN_NODE_EXECUTABLE      node: on the PATH, else in the usual places of version managers and
#                            of local installs
#   VYN_NODE_MODULES         the npm packages; by default node_modules/ of the source tree
#   VYN_PREBUILT_POLYFILLS   a polyfill bundle built elsewhere (vyn-polyfills.js of another build);
#                            with it the runtime needs neither Node.js nor the npm packages
# vyn_node_package(VAR PACKAGE) sets VAR to the folder of an npm package when it is installed.
include(FeatureSummary)

file(GLOB vyn_nvm_folders $ENV{HOME}/.nvm/versions/node/*/bin)
list(SORT vyn_nvm_folders COMPARE NATURAL ORDER DESCENDING)
find_program(VYN_NODE_EXECUTABLE NAMES node nodejs
  PATHS $ENV{NVM_BIN} ${vyn_nvm_folders} $ENV{VOLTA_HOME}/bin $ENV{HOME}/.volta/bin
        $ENV{HOME}/.local/bin $ENV{HOME}/.local/share/fnm/aliases/default/bin /usr/local/bin
        /opt/nodejs/bin /opt/node/bin /snap/bin
  DOC "Node.js, for the polyfill bundle, the modern example and some tests")
set(VYN_NODE_FOUND FALSE)
if(VYN_NODE_EXECUTABLE AND EXISTS "${VYN_NODE_EXECUTABLE}")
  set(VYN_NODE_FOUND TRUE)
endif()
add_feature_info("Node.js" VYN_NODE_FOUND
  "runs esbuild and TypeScript from the npm packages (VYN_NODE_EXECUTABLE, VYN_NODE_MODULES)")

set(VYN_NODE_MODULES ${PROJECT_SOURCE_DIR}/node_modules CACHE PATH
    "The npm packages of package.json (npm ci in the source tree puts them in node_modules/)")
set(VYN_PREBUILT_POLYFILLS "" CACHE FILEPATH
    "A polyfill bundle built elsewhere; empty: build it with Node.js and esbuild")

function(vyn_node_package var package)
  if(VYN_NODE_FOUND AND EXISTS ${VYN_NODE_MODULES}/${package}/package.json)
    set(${var} ${VYN_NODE_MODULES}/${package} PARENT_SCOPE)
  else()
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()
