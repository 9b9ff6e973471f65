# The demo application as it ships: its bundle, driven from a second window (pages/demo).
set(VYN_DEMO_E2E_SETTINGS ${CMAKE_BINARY_DIR}/e2e-demo/settings.json)
file(WRITE ${VYN_DEMO_E2E_SETTINGS} "{
  \"applicationName\": \"Vyn Demo\",
  \"vynResources\": [\"${CMAKE_BINARY_DIR}/examples/demo/demo.vynb\"],
  \"applicationEntryPoint\": \"file://${VYN_E2E_PAGES}/demo/start.html\"
}
")
vyn_e2e(demo TIMEOUT 90 EXPECT --stderr-lacks "FAIL" HOST --settings ${VYN_DEMO_E2E_SETTINGS})

# The declarations in docs/vyn.d.ts and the reference's member tables cover the script interface
# that the meta-objects describe;
# the demo's scripts, the declarations' promises and the reference's examples type-check against
# them with the TypeScript of package.json.
add_test(NAME docs.declarations
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/docs/check-declarations.sh $<TARGET_FILE:vyn>
          ${PROJECT_SOURCE_DIR} "${VYN_NODE_EXECUTABLE}")
add_test(NAME docs.typecheck
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/docs/typecheck-demo.sh ${PROJECT_SOURCE_DIR}
          "${VYN_NODE_EXECUTABLE}" ${VYN_NODE_MODULES})
set_tests_properties(docs.declarations docs.typecheck PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
