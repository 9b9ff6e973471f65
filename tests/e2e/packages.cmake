# Application packages that vyn-pack app writes, and their launcher.
add_test(NAME e2e.pack-app
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/pack-app.sh $<TARGET_FILE:vyn-pack> ${PROJECT_VERSION})
vyn_test_environment(e2e.pack-app)
set_tests_properties(e2e.pack-app PROPERTIES TIMEOUT 120)
