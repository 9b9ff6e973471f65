// Run in a document of an untrusted origin before its own scripts. The engine may have handed it
// the window object of a trusted document (a frame's first, empty document, which got Vyn from its
// parent); what came with Vyn goes: Vyn itself and the runtime's page scripts (notification.js).
(function () {
    "use strict";
    delete window.Vyn;
    var notification = window.Notification;
    if (typeof notification === "function" &&
        !/\[native code\]/.test(Function.prototype.toString.call(notification)))
        delete window.Notification;
})();
