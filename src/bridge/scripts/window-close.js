// Run in the main frame of a document that got Vyn, before its own scripts. window.close() asks
// the page's window to close through its close handling, as the title bar does: a window that
// manages its closing refuses and emits `closing`. The engine's own close would leave a refused
// page half closed, without local storage from then on.
(function (vyn) {
    "use strict";
    window.close = function () {
        var own = vyn.window;
        if (own)
            own.close();
    };
})(window.Vyn);
