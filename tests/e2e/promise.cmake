# The promise forms of the long calls: results, misuse, cancellation, progress; a page that reloads
# while its calls run; the end of the run with calls in flight.
vyn_e2e_script(promise-forms)
vyn_e2e_script(promise-reload)
vyn_e2e_script(promise-exit)
vyn_e2e_script(promise-text)
vyn_e2e(promise-abort HOST --set polyfills=true ${VYN_E2E_PAGES}/promise-abort.html)
