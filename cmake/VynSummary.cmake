# What this configure found and which parts it builds, printed at its end.
add_feature_info("Tests" VYN_BUILD_TESTS "the test suite (ctest)")
add_feature_info("Examples" VYN_BUILD_EXAMPLES "the demo's bundle and package, the modern example")
add_feature_info("Benchmarks" VYN_BUILD_BENCHMARKS "the benchmark programs of bench/")
add_feature_info("Sanitizers" VYN_SANITIZE "AddressSanitizer and UndefinedBehaviorSanitizer")
feature_summary(WHAT ALL)
