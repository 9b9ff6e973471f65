# Which documents get Vyn: the origin table and the key table (pages/trust), against a loopback
# site on two origins (tests/tools/vyntestsite.h), with the pages also packed as a bundle.
add_test(NAME e2e.trust-origins
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/trust-origins.sh $<TARGET_FILE:vyn> ${VYN_E2E_PAGES}
          ${VYN_E2E_BUNDLES} $<TARGET_FILE:vyn-test-site>)
vyn_test_environment(e2e.trust-origins)
set_tests_properties(e2e.trust-origins PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED e2e-bundles
                     LABELS contract)

# What the runtime keeps on this machine and hands to the desktop: where the identity puts the data
# folder, data folders of others, the modes of local storage files, and what reaches the URL handler.
vyn_e2e_script(trust-local)
