vyn_e2e(basics HOST ${VYN_E2E_PAGES}/basics.html -- a b)
