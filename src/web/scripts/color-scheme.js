// prefers-color-scheme for an engine that does not know the media feature: matchMedia answers
// queries that name it from the scheme the runtime gives, and their lists report a change of the
// scheme (and of the rest of the query) to their listeners. Called as a function of the scheme
// (true: dark) at the start of every document; window.__vynColorScheme(dark) changes it later.
(function (dark) {
    "use strict";
    var nativeMatchMedia = window.matchMedia;
    if (typeof nativeMatchMedia !== "function" || window.__vynColorScheme)
        return;
    var feature = /\(\s*prefers-color-scheme\s*:\s*([a-z-]+)\s*\)/gi;
    var always = "(min-width: 0px)";
    var never = "(max-width: 0px) and (min-width: 1px)";
    var listening = [];

    function engineQuery(query) {
        return query.replace(feature, function (all, value) {
            return value.toLowerCase() === (dark ? "dark" : "light") ? always : never;
        });
    }

    function SchemeQueryList(query) {
        this.media = query;
        this._onchange = null;
        this._listeners = [];
        this._follow();
        this._matches = this._native.matches;
    }
    Object.defineProperty(SchemeQueryList.prototype, "matches", {
        get: function () { return this._native.matches; }
    });
    // Only lists with listeners are kept to hear of changes.
    Object.defineProperty(SchemeQueryList.prototype, "onchange", {
        get: function () { return this._onchange; },
        set: function (handler) {
            this._onchange = handler;
            this._listen();
        }
    });
    SchemeQueryList.prototype._listen = function () {
        if (listening.indexOf(this) >= 0)
            return;
        listening.push(this);
        this._follow();
    };
    SchemeQueryList.prototype._follow = function () {
        var self = this;
        if (this._native)
            this._native.removeListener(this._nativeListener);
        this._native = nativeMatchMedia.call(window, engineQuery(this.media));
        this._nativeListener = function () { self._update(); };
        if (listening.indexOf(this) >= 0)
            this._native.addListener(this._nativeListener);
    };
    SchemeQueryList.prototype._update = function () {
        var matches = this._native.matches;
        if (matches === this._matches)
            return;
        this._matches = matches;
        var event = { type: "change", matches: matches, media: this.media, target: this };
        var listeners = this._listeners.slice();
        if (typeof this._onchange === "function")
            listeners.unshift(this._onchange);
        for (var i = 0; i < listeners.length; ++i) {
            var listener = listeners[i];
            if (typeof listener === "function")
                listener.call(this, event);
            else if (listener && typeof listener.handleEvent === "function")
                listener.handleEvent(event);
        }
    };
    SchemeQueryList.prototype.addListener = function (listener) {
        if (!listener || this._listeners.indexOf(listener) >= 0)
            return;
        this._listeners.push(listener);
        this._listen();
    };
    SchemeQueryList.prototype.removeListener = function (listener) {
        var at = this._listeners.indexOf(listener);
        if (at >= 0)
            this._listeners.splice(at, 1);
    };
    SchemeQueryList.prototype.addEventListener = function (type, listener) {
        if (type === "change")
            this.addListener(listener);
    };
    SchemeQueryList.prototype.removeEventListener = function (type, listener) {
        if (type === "change")
            this.removeListener(listener);
    };

    Object.defineProperty(window, "matchMedia", {
        configurable: true, writable: true,
        value: function matchMedia(query) {
            var text = String(query);
            feature.lastIndex = 0;
            if (!feature.test(text))
                return nativeMatchMedia.call(window, text);
            return new SchemeQueryList(text);
        }
    });
    Object.defineProperty(window, "__vynColorScheme", {
        value: function (isDark) {
            dark = Boolean(isDark);
            listening.slice().forEach(function (list) {
                list._follow();
                list._update();
            });
        }
    });
})
