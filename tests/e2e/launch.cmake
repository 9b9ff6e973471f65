# Broken launches, from a missing entry point to a data folder that cannot be made: each ends
# within five seconds with its exit code and names its cause; a correct launch says nothing new.
add_test(NAME e2e.broken-launches
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/broken-launches.sh $<TARGET_FILE:vyn>
          $<TARGET_FILE:vyn-pack> ${VYN_E2E_PAGES})
vyn_test_environment(e2e.broken-launches)
set_tests_properties(e2e.broken-launches PROPERTIES TIMEOUT 120 LABELS contract)
# An application folder with a manifest starts as its package does, through the folder or the
# manifest; in developer mode with a data folder of its own. No setting gets a warning.
set(VYN_MANIFEST_APP ${VYN_E2E_PAGES}/manifest)
vyn_e2e(manifest-folder EXPECT --stderr-lacks "warning" HOST ${VYN_MANIFEST_APP} -- "Vyn Tests")
vyn_e2e(manifest-settings EXPECT --stderr-lacks "warning"
  HOST --settings ${VYN_MANIFEST_APP}/vyn.json -- "Vyn Tests")
vyn_e2e(manifest-dev EXPECT --stderr-lacks "warning"
  HOST --dev ${VYN_MANIFEST_APP} -- "Vyn Tests (developer mode)")
