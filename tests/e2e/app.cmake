vyn_e2e(basics HOST ${VYN_E2E_PAGES}/basics.html -- a b)

# Exit codes of the page become the host's.
vyn_e2e(exit-default HOST ${VYN_E2E_PAGES}/exit-code.html)
vyn_e2e(exit-code-3 EXPECT --expect-exit 3 HOST ${VYN_E2E_PAGES}/exit-code.html -- 3)
# A file written and read, a program run, a window evaluated in, a menu action's signal, an exit
# code of the page's own.
vyn_e2e(tour EXPECT --expect-exit 7 --stderr-has "tour complete" HOST ${VYN_E2E_PAGES}/tour.html)

# Arguments through both settings kinds.
vyn_e2e(arguments-after-dashes EXPECT --stderr-has "arguments: [\"x\",\"y z\"]"
        HOST ${VYN_E2E_PAGES}/arguments.html -- x "y z")
vyn_e2e(arguments-from-settings-file EXPECT --stderr-has "arguments: [\"p\",\"q\"]"
        HOST --settings ${CMAKE_CURRENT_SOURCE_DIR}/data/arguments-settings.json
             ${VYN_E2E_PAGES}/arguments.html -- ignored)
vyn_e2e(arguments-kind2-string EXPECT --stderr-has "arguments: [\"a b c\"]"
        HOST --kind 2 --set "arguments=a b c" ${VYN_E2E_PAGES}/arguments.html)
# --set applies after --settings, also when it comes first.
vyn_e2e(arguments-set-before-settings-file EXPECT --stderr-has "arguments: [\"from set\"]"
        HOST --set "arguments=from set"
             --settings ${CMAKE_CURRENT_SOURCE_DIR}/data/arguments-settings.json
             ${VYN_E2E_PAGES}/arguments.html)
# The application's arguments are never the toolkit's options, whatever they look like: with
# "-platform foo" taken by the toolkit, the run would end before the page.
vyn_e2e(arguments-not-for-the-toolkit
        EXPECT --stderr-has "arguments: [\"-platform\",\"foo\",\"-reverse\"]"
        HOST ${VYN_E2E_PAGES}/arguments.html -- -platform foo -reverse)
vyn_e2e(arguments-kind2-not-for-the-toolkit
        EXPECT --stderr-has "arguments: [\"--kind\",\"2\",\"${VYN_E2E_PAGES}/arguments.html\",\"--\",\"-platform\",\"foo\",\"-style\",\"Windows\"]"
        HOST --kind 2 ${VYN_E2E_PAGES}/arguments.html -- -platform foo -style Windows)
vyn_e2e(arguments-kind2-command-line
        EXPECT --stderr-has "arguments: [\"--kind\",\"2\",\"${VYN_E2E_PAGES}/arguments.html\",\"--\",\"x\"]"
        HOST --kind 2 ${VYN_E2E_PAGES}/arguments.html -- x)

# A console message reaches stderr as three lines.
vyn_e2e(console-lines
        EXPECT --stderr-has "Message: hi\\nLine: 3\\nSource ID: file://${VYN_E2E_PAGES}/console.js"
        HOST ${VYN_E2E_PAGES}/console.html)
vyn_e2e(log-limits
        EXPECT --stderr-has "xxxx [5 more characters not logged]"
               --stderr-has "Vyn.util.debug: a QVariantList too large to show"
               --stderr-has "QVariant(QVariantMap, QMap((\"a\", QVariant(double, 1))))"
        HOST ${VYN_E2E_PAGES}/log-limits.html)

# The host refuses bad command lines before any window exists.
vyn_e2e(host-unknown-option EXPECT --expect-exit 2 --stderr-has "vyn: unknown option --bogus"
        HOST --bogus ${VYN_E2E_PAGES}/exit-code.html)
vyn_e2e(host-missing-settings EXPECT --expect-exit 2 --stderr-has "vyn: cannot read settings file"
        HOST --settings ${CMAKE_CURRENT_SOURCE_DIR}/data/no-such-file.json)
vyn_e2e(host-malformed-settings EXPECT --expect-exit 2 --stderr-has "vyn: malformed settings file"
        HOST --settings ${CMAKE_CURRENT_SOURCE_DIR}/data/malformed-settings.json)
vyn_e2e(host-help EXPECT --expect-exit 0 HOST --help)

vyn_e2e_script(localstorage)
vyn_e2e_script(signals)
vyn_e2e_script(storage-instances)

# Without options back navigation is refused and history keeps one item; with both allowed it works.
vyn_e2e(history-restricted HOST ${VYN_E2E_PAGES}/history-a.html -- restricted)
vyn_e2e(history-allowed HOST --set allowNavigation=true --set allowHistory=true
        ${VYN_E2E_PAGES}/history-a.html -- allowed)
vyn_e2e_script(restart)
vyn_e2e(destroy EXPECT --stderr-has "destroy returned" HOST ${VYN_E2E_PAGES}/destroy.html)
# Destroying the last window ends the application; a hidden window's page keeps it running.
foreach(how destroy deleteLater closing)
  vyn_e2e(destroy-last-${how} TIMEOUT 15 EXPECT --stderr-has "destroying by ${how}"
          HOST ${VYN_E2E_PAGES}/destroy-last.html -- ${how})
endforeach()
vyn_e2e(destroy-last-keeper TIMEOUT 15
        EXPECT --expect-exit 7 --stderr-has "the keeper ends the run"
        HOST ${VYN_E2E_PAGES}/destroy-last.html -- keeper)
