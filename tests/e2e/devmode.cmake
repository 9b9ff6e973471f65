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
