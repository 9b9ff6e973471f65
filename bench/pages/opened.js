// Tells the page that opened this window that it has loaded. Only in vyn: the floor program's
// bare web views have no object of their own, and their opener hears of the load natively.
window.addEventListener("load", function () {
    if (window.Vyn)
        Vyn.ui.appWindow.eval("windowLoaded()");
});
