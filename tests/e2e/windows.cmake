vyn_e2e(window-script HOST ${VYN_E2E_PAGES}/window-script.html)
vyn_e2e(window-create HOST ${VYN_E2E_PAGES}/window-create.html)
# The opened window ends the run, so its own check must be seen: the run ending when the last
# window closes would also exit with 0.
vyn_e2e(window-independent
  EXPECT --stderr-has "ok - the survivor outlives its creator" --stderr-lacks "FAIL"
  HOST ${VYN_E2E_PAGES}/window-independent.html)
vyn_e2e(window-self HOST ${VYN_E2E_PAGES}/window-self.html)
vyn_e2e(window-bundle HOST --settings ${VYN_E2E_BUNDLES}/windows.json)
set_tests_properties(e2e.window-bundle PROPERTIES FIXTURES_REQUIRED e2e-bundles)
