# The engine profile of docs/web-platform.md, in a main window of 1024 x 700: on QtWebKit without
# the polyfill bundle and with it (where the library holds it), on Qt WebEngine as it is. Each run
# checks the column of the table that names it.
set(vyn_profile_settings --set width=1024 --set height=700)
set(vyn_profile_args ${VYN_E2E_PAGES}/profile.html -- ${PROJECT_SOURCE_DIR}/docs/web-platform.md)
# The page holds a module script: QtWebKit's runtime says so in one line.
set(vyn_profile_webkit_expect --stderr-lacks "FAIL"
    --stderr-has "profile.html holds a <script type=\"module\">, which this engine skips")
vyn_e2e(profile-plain ENGINE webkit EXPECT ${vyn_profile_webkit_expect}
  HOST ${vyn_profile_settings} ${vyn_profile_args} "QtWebKit")
if(VYN_POLYFILLS)
  vyn_e2e(profile-polyfills ENGINE webkit EXPECT ${vyn_profile_webkit_expect}
    HOST ${vyn_profile_settings} --set polyfills=true ${vyn_profile_args} "QtWebKit with the bundle")
endif()
# Chromium runs module scripts: nothing to say of them.
vyn_e2e(profile-webengine ENGINE webengine
  EXPECT --stderr-lacks "FAIL" --stderr-lacks "which this engine skips"
  HOST ${vyn_profile_settings} ${vyn_profile_args} "Qt WebEngine")

# A runtime library without the bundle (VYN_POLYFILLS off, the WebEngine build's default) puts
# nothing into documents that ask for it, and says so.
if(NOT VYN_POLYFILLS)
  vyn_e2e(polyfills-absent ENGINE webengine EXPECT --stderr-lacks "FAIL"
    --stderr-has "polyfills were asked for, but this runtime library holds no polyfill bundle"
    HOST --set polyfills=true ${VYN_E2E_PAGES}/polyfills-absent.html)
endif()
