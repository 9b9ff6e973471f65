# One instance per application (the singleInstance launch setting): later launches hand over
# their file and arguments.
vyn_e2e_script(single-instance)
