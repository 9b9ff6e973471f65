# What a desktop application needs beyond pages: message boxes answered by real keys on a virtual
# X display.
vyn_e2e_script(message-box)
set_tests_properties(e2e.message-box PROPERTIES SKIP_RETURN_CODE 77)
# Pages printed to PDF, read by pdfinfo.
vyn_e2e_script(print-pdf)
set_tests_properties(e2e.print-pdf PROPERTIES SKIP_RETURN_CODE 77)
