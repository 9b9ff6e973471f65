# Developer mode through the host. The folder is watched and its pages reload on a change.
vyn_e2e_script(watch)
# The demo starts from its folder in developer mode (and, with --screenshot, ends by itself).
vyn_e2e(demo-dev-folder TIMEOUT 90
  EXPECT --stderr-has "Watching ${PROJECT_SOURCE_DIR}/examples/demo/app for changes"
         --stderr-has "Screenshot written to ${CMAKE_BINARY_DIR}/e2e-demo/dev-screenshot.png"
  HOST --dev ${PROJECT_SOURCE_DIR}/examples/demo/app --watch
       -- --screenshot ${CMAKE_BINARY_DIR}/e2e-demo/dev-screenshot.png)
vyn_e2e_script(watch-menu)
set_tests_properties(e2e.watch-menu PROPERTIES SKIP_RETURN_CODE 77)
# In developer mode the main window of a page that threw before showing it comes up, with its
# inspector; otherwise it stays hidden as the page left it.
vyn_e2e(dev-throw-shows-window
  EXPECT --stderr-has "developer mode: showing the main window, whose page threw before it showed it: ReferenceError"
         --stderr-has "dev throw: the window is shown"
  HOST --dev ${VYN_E2E_PAGES}/dev-throw/index.html)
vyn_e2e(dev-throw-hidden-without-dev-mode
  EXPECT --stderr-has "dev throw: the window is hidden" --stderr-lacks "showing the main window"
  HOST ${VYN_E2E_PAGES}/dev-throw/index.html)
