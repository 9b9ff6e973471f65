# Broken launches, from a missing entry point to a data folder that cannot be made: each ends
# within five seconds with its exit code and names its cause; a correct launch says nothing new.
add_test(NAME e2e.broken-launches
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/broken-launches.sh $<TARGET_FILE:vyn>
          $<TARGET_FILE:vyn-pack> ${VYN_E2E_PAGES})
vyn_test_environment(e2e.broken-launches)
set_tests_properties(e2e.broken-launches PROPERTIES TIMEOUT 120)
