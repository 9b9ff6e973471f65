# Faults from outside: many bundles with bad ones among them, files and folders the user may not
# read or write.
add_test(NAME e2e.bundle-list
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/bundle-list.sh $<TARGET_FILE:vyn> ${VYN_E2E_BUNDLES})
vyn_test_environment(e2e.bundle-list)
set_tests_properties(e2e.bundle-list PROPERTIES TIMEOUT 60 FIXTURES_REQUIRED e2e-bundles
                     LABELS contract)
vyn_e2e_script(io-permissions)
