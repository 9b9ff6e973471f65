// The page's Notification, answered by the runtime's desktop notifications (Vyn.ui.notify) in the
// application's own pages: permission is granted, showing goes through the desktop's notification
// service, and a click on the desktop's notification reaches the object's click listeners.
(function (ui) {
    "use strict";
    var clickable = {};  // the runtime's id -> the notification, while it can be clicked
    var count = 0;

    // The icon as the runtime reads it: a local file's path or a path into the resources.
    function iconPath(icon) {
        if (!icon)
            return "";
        var url;
        try {
            url = new URL(String(icon), location.href);
        } catch (e) {
            return "";
        }
        if (url.protocol === "file:")
            return decodeURIComponent(url.pathname);
        if (url.protocol === "qrc:")
            return ":" + decodeURIComponent(url.pathname);
        return "";
    }

    function dispatch(target, type) {
        var event = { type: type, target: target, currentTarget: target };
        var handler = target["on" + type];
        if (typeof handler === "function")
            handler.call(target, event);
        (target._listeners[type] || []).slice().forEach(function (listener) {
            listener.call(target, event);
        });
    }

    function Notification(title, options) {
        if (!(this instanceof Notification))
            throw new TypeError("Failed to construct 'Notification': Please use the 'new' operator.");
        if (arguments.length === 0)
            throw new TypeError("Failed to construct 'Notification': 1 argument required.");
        options = options || {};
        Object.defineProperty(this, "_listeners", { value: {} });
        Object.defineProperty(this, "_id", { value: "notification-" + (++count) });
        this.title = String(title);
        this.body = options.body === undefined ? "" : String(options.body);
        this.icon = options.icon === undefined ? "" : String(options.icon);
        this.tag = options.tag === undefined ? "" : String(options.tag);
        this.data = options.data === undefined ? null : options.data;
        this.onclick = this.onshow = this.onerror = this.onclose = null;
        var shown = ui.notify({ id: this._id, title: this.title, body: this.body,
                                icon: iconPath(this.icon) });
        if (shown)
            clickable[this._id] = this;
        var self = this;
        setTimeout(function () { dispatch(self, shown ? "show" : "error"); }, 0);
    }

    Notification.permission = "granted";
    Notification.requestPermission = function (callback) {
        if (typeof callback === "function")
            setTimeout(function () { callback("granted"); }, 0);
        return Promise.resolve("granted");
    };
    Notification.prototype.close = function () {
        if (!clickable[this._id])
            return;
        delete clickable[this._id];
        dispatch(this, "close");
    };
    Notification.prototype.addEventListener = function (type, listener) {
        var listeners = this._listeners[type] || (this._listeners[type] = []);
        if (typeof listener === "function" && listeners.indexOf(listener) < 0)
            listeners.push(listener);
    };
    Notification.prototype.removeEventListener = function (type, listener) {
        var listeners = this._listeners[type] || [];
        var index = listeners.indexOf(listener);
        if (index >= 0)
            listeners.splice(index, 1);
    };

    ui.notificationClicked.connect(function (id) {
        var notification = clickable[id];
        if (notification)
            dispatch(notification, "click");
    });
    // Assigned, not defined: this runs in every frame before its own scripts, and defining a
    // property of the window object there cost each window about 0.15 MiB and made every later
    // evaluation of script in the page (Vyn.util.eval, win.eval) take two to three times as long
    // (bench/run's floor figures). The assigned property is enumerable, unlike the engine's own.
    window.Notification = Notification;
})(Vyn.ui);
