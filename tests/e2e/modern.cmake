# The modern example as the build made it: compiled by the build route, packed, run from its bundle
# with the polyfill bundle; its page reports each feature it uses.
if(TARGET modern-bundle)
  vyn_e2e(modern EXPECT --stderr-has "ok - fetch of a bundled JSON file" --stderr-lacks "FAIL"
    HOST --settings ${CMAKE_BINARY_DIR}/examples/modern/modern-settings.json -- --self-test)
endif()
