vyn_e2e(net-interfaces HOST ${VYN_E2E_PAGES}/net-interfaces.html)
vyn_e2e_script(net-proxy)
