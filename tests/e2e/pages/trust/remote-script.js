// Loaded by network.html from another origin.
window.remoteScriptRan = true;
