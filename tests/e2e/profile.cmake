# The engine profile of docs/web-platform.md, in a main window of 1024 x 700: on QtWebKit without
# the polyfill bundle and with it (where the library holds it), on Qt WebEngine as it is. Each run
# checks the column of the table that names it.
set(vyn_profile_settings --set width=1024 --set height=700)
set(vyn_profile_args ${VYN_E2E_PAGES}/profile.html -- ${PROJECT_SOURCE_DIR}/docs/web-platform.md)
if(VYN_ENGINE STREQUAL "webkit")
  # The page holds a module script: the runtime says so in one line.
  set(vyn_profile_expect --stderr-lacks "FAIL"
      --stderr-has "profile.html holds a <script type=\"module\">, which this engine skips")
  vyn_e2e(profile-plain EXPECT ${vyn_profile_expect}
    HOST ${vyn_profile_settings} ${vyn_profile_args} "QtWebKit")
  if(VYN_POLYFILLS)
    vyn_e2e(profile-polyfills EXPECT ${vyn_profile_expect}
      HOST ${vyn_profile_settings} --set polyfills=true ${vyn_profile_args} "QtWebKit with the bundle")
  endif()
else()
  # Chromium runs module scripts: nothing to say of them.
  vyn_e2e(profile-webengine EXPECT --stderr-lacks "FAIL" --stderr-lacks "which this engine skips"
    HOST ${vyn_profile_settings} ${vyn_profile_args} "Qt WebEngine")
  set_tests_properties(e2e.profile-webengine PROPERTIES LABELS webengine)
endif()

# A runtime library without the bundle (VYN_POLYFILLS off, the WebEngine build's default) puts
# nothing into documents that ask for it, and says so.
if(NOT VYN_POLYFILLS)
  vyn_e2e(polyfills-absent EXPECT --stderr-lacks "FAIL"
    --stderr-has "polyfills were asked for, but this runtime library holds no polyfill bundle"
    HOST --set polyfills=true ${VYN_E2E_PAGES}/polyfills-absent.html)
endif()
