# Run by CPack once it has installed the files to package (CPACK_PRE_BUILD_SCRIPTS): its staging
# tree holds a copy of the runtime library, and so of the key set, which stays there after the
# packages are made; the tree is for the owner alone, as the build's own key files are.
file(CHMOD ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
