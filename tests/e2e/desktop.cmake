# What a desktop application needs beyond pages: message boxes answered by real keys on a virtual
# X display.
vyn_e2e_script(message-box)
set_tests_properties(e2e.message-box PROPERTIES SKIP_RETURN_CODE 77)
# Pages printed to PDF, read by pdfinfo.
vyn_e2e_script(print-pdf)
set_tests_properties(e2e.print-pdf PROPERTIES SKIP_RETURN_CODE 77)
# The colour scheme that pages see, set and from the offscreen platform's light palette.
vyn_e2e(color-scheme-dark HOST --set colorScheme=dark ${VYN_E2E_PAGES}/color-scheme.html -- dark)
vyn_e2e(color-scheme-system HOST ${VYN_E2E_PAGES}/color-scheme.html -- light)
vyn_e2e(color-scheme-unknown
  EXPECT --stderr-has "Vyn: colorScheme \"blue\" is not light, dark or system"
  HOST --set colorScheme=blue ${VYN_E2E_PAGES}/color-scheme.html -- light)
# Windows come back where the last run left them.
vyn_e2e_script(remembered-windows)
# A URL of the application's schemes on the command line is the URL to open, not an entry point.
vyn_e2e(url-to-open HOST --set urlSchemes=notes ${VYN_E2E_PAGES}/url-to-open.html
  "notes://open/42?list=a b" -- "notes://open/42?list=a b")
vyn_e2e(url-to-open-none HOST --set urlSchemes=notes ${VYN_E2E_PAGES}/url-to-open.html)
# The log file and uncaught errors with their column and stack.
vyn_e2e_script(log-file)
