# The script checker (vyn check) on fixtures with each parser bug, module scripts, RegExp flags and
# clean files; vyn-pack's check before packing. The fixtures are QtWebKit's parser bugs.
if(VYN_ENGINE STREQUAL "webkit")
  add_test(NAME e2e.check
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check.sh $<TARGET_FILE:vyn> $<TARGET_FILE:vyn-pack>
            ${CMAKE_CURRENT_SOURCE_DIR}/data/check ${PROJECT_SOURCE_DIR}/examples/demo/app)
  vyn_test_environment(e2e.check)
  set_tests_properties(e2e.check PROPERTIES TIMEOUT 60 LABELS webkit)
endif()
