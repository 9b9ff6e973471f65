# Pages served from bundles that vyn-pack makes at test time (pack-bundles.sh).
set(VYN_E2E_BUNDLES ${CMAKE_BINARY_DIR}/e2e-bundles)
add_test(NAME e2e.bundles.pack
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/pack-bundles.sh $<TARGET_FILE:vyn-pack> ${VYN_E2E_PAGES}
          ${VYN_E2E_BUNDLES})
set_tests_properties(e2e.bundles.pack PROPERTIES FIXTURES_SETUP e2e-bundles)

vyn_e2e(bundle-read HOST --settings ${VYN_E2E_BUNDLES}/read.json)
vyn_e2e(bundle-two
  EXPECT --stderr-has "Loading Vyn resource: ${VYN_E2E_BUNDLES}/first.vynb\\nLoad result: Success\\nLoading Vyn resource: ${VYN_E2E_BUNDLES}/missing.vynb\\nLoad result: Failed\\nVyn resource ${VYN_E2E_BUNDLES}/missing.vynb: no such file\\nLoading Vyn resource: ${VYN_E2E_BUNDLES}/second.vynb\\nLoad result: Success\\n"
  HOST --settings ${VYN_E2E_BUNDLES}/two.json)
vyn_e2e(bundle-kind2 EXPECT --stderr-lacks "Loading Vyn resource"
  HOST --kind 2 --set vynResources=${VYN_E2E_BUNDLES}/first.vynb ${VYN_E2E_PAGES}/bundle-kind2.html)
set_tests_properties(e2e.bundle-read e2e.bundle-two e2e.bundle-kind2 PROPERTIES
  FIXTURES_REQUIRED e2e-bundles)

get_target_property(rcc_executable Qt::rcc IMPORTED_LOCATION)
add_test(NAME e2e.vyn-pack
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/vyn-pack.sh $<TARGET_FILE:vyn-pack> ${rcc_executable}
          ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus)
vyn_test_environment(e2e.vyn-pack)
set_tests_properties(e2e.vyn-pack PROPERTIES TIMEOUT 120)

add_test(NAME e2e.bundle-damage
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/bundle-damage.sh $<TARGET_FILE:vyn>
          $<TARGET_FILE:vyn-pack> ${rcc_executable})
vyn_test_environment(e2e.bundle-damage)
set_tests_properties(e2e.bundle-damage PROPERTIES TIMEOUT 120 LABELS contract)
