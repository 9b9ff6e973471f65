# QtWebKit's profile for docs/web-platform.md: without the polyfill bundle and with it, in a main
# window of 1024 x 700.
foreach(mode plain polyfills)
  set(settings --set width=1024 --set height=700)
  if(mode STREQUAL "polyfills")
    list(APPEND settings --set polyfills=true)
  endif()
  # The page holds a module script: the runtime says so in one line.
  vyn_e2e(profile-${mode} ENGINE webkit EXPECT --stderr-lacks "FAIL"
    --stderr-has "profile.html holds a <script type=\"module\">, which this engine skips"
    HOST ${settings} ${VYN_E2E_PAGES}/profile.html -- ${PROJECT_SOURCE_DIR}/docs/web-platform.md ${mode})
endforeach()
