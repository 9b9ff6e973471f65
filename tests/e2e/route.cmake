# The build route of docs/web-platform.md: engine-syntax.js on a table of inputs, and a fixture of
# current syntax compiled by the whole route and run by the host. Both need Node.js with esbuild
# and typescript.
vyn_node_package(vyn_route_esbuild esbuild)
vyn_node_package(vyn_route_typescript typescript)
if(vyn_route_esbuild AND vyn_route_typescript AND VYN_ENGINE STREQUAL "webkit")
  add_test(NAME route.engine-syntax
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${VYN_NODE_MODULES} ${VYN_NODE_EXECUTABLE}
            ${PROJECT_SOURCE_DIR}/tests/route/check-engine-syntax.js ${PROJECT_SOURCE_DIR})
  add_test(NAME e2e.build-route
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/build-route.sh $<TARGET_FILE:vyn>
            ${vyn_route_esbuild}/bin/esbuild ${VYN_NODE_EXECUTABLE} ${VYN_NODE_MODULES}
            ${PROJECT_SOURCE_DIR})
  vyn_test_environment(e2e.build-route)
  set_tests_properties(route.engine-syntax e2e.build-route PROPERTIES TIMEOUT 120 LABELS webkit)
endif()
