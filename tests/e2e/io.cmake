vyn_e2e_script(io-files)
