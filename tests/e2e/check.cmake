# The script checker (vyn check) of each engine on fixtures, with the engine's label: on QtWebKit
# each of its parser bugs, module scripts, RegExp flags and clean files; on Qt WebEngine the same
# fixtures, modules compiled as modules and syntax after Chromium 102; vyn-pack's check before
# packing.
if(VYN_ENGINE STREQUAL "webkit")
  set(vyn_check_test e2e.check)
  set(vyn_check_script check.sh)
else()
  set(vyn_check_test e2e.check-webengine)
  set(vyn_check_script check-webengine.sh)
endif()
add_test(NAME ${vyn_check_test}
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${vyn_check_script} $<TARGET_FILE:vyn>
          $<TARGET_FILE:vyn-pack> ${CMAKE_CURRENT_SOURCE_DIR}/data/check
          ${PROJECT_SOURCE_DIR}/examples/demo/app)
vyn_test_environment(${vyn_check_test})
set_tests_properties(${vyn_check_test} PROPERTIES TIMEOUT 60 LABELS ${VYN_ENGINE})
