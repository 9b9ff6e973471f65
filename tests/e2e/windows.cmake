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
# Everything that script reaches from Vyn is what `vyn --api-json` describes, and nothing else.
vyn_e2e(interface HOST ${VYN_E2E_PAGES}/interface.html -- ${VYN_API_JSON})
# A kept object resolves relative URLs against its own page, whoever calls through it, and when.
vyn_e2e(window-kept-reference
  EXPECT --stderr-has "opened beside the keeper: ?same-turn"
         --stderr-has "opened beside the keeper: ?later" --stderr-lacks "FAIL"
  HOST ${VYN_E2E_PAGES}/kept/main.html)
# A reloaded page's connections end with it, however often it reloads.
vyn_e2e_script(reload-handlers)
# A page that gives the focus back to the web view or menu bar that another page destroys: the run
# ends with that page's own code.
foreach(what webView menuBar window)
  vyn_e2e(focus-back-${what} EXPECT --expect-exit 5
    HOST ${VYN_E2E_PAGES}/focus-back.html -- ${what})
endforeach()
# Icon paths resolve against the page; an icon that cannot be read fails with a line.
vyn_e2e(icons
  EXPECT --stderr-has "setIcon: cannot use the icon \"missing.svg\": ${VYN_E2E_PAGES}/icons/missing.svg"
         --stderr-has "setWindowIcon: cannot use the icon \"https://example.com/icon.svg\": it names no file"
         --stderr-has "setIcon: cannot use the icon \"index.html\": ${VYN_E2E_PAGES}/icons/index.html"
         --stderr-lacks "cannot use the icon \"icon.svg\"" --stderr-lacks "cannot use the icon \"./icon.svg\""
  HOST ${VYN_E2E_PAGES}/icons/index.html)
