# Utility, system and crypto services.
vyn_e2e(crypto HOST ${VYN_E2E_PAGES}/crypto.html)
vyn_e2e(sys HOST ${VYN_E2E_PAGES}/sys.html)
set_property(TEST e2e.sys APPEND PROPERTY ENVIRONMENT "VYN_TEST_SET=some value" "VYN_TEST_EMPTY=")
vyn_e2e(util HOST ${VYN_E2E_PAGES}/util.html)

# Desktop integration: notifications through a stand-in service on a private session bus, the
# clipboard, the tray.
vyn_e2e_script(desktop-notify)
vyn_e2e(clipboard HOST ${VYN_E2E_PAGES}/clipboard.html)
vyn_e2e_script(desktop-tray)
set_tests_properties(e2e.desktop-tray PROPERTIES SKIP_RETURN_CODE 77)
# The polyfill bundle's fetch for the URLs that the engine cannot answer itself, where the runtime
# library holds the bundle.
if(VYN_POLYFILLS)
  vyn_e2e(polyfill-fetch HOST --set polyfills=true ${VYN_E2E_PAGES}/polyfill-fetch.html)
endif()
