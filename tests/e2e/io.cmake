vyn_e2e_script(io-files)
vyn_e2e_script(io-tree)
vyn_e2e_script(io-limits)
