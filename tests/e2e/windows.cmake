vyn_e2e(window-script HOST ${VYN_E2E_PAGES}/window-script.html)
