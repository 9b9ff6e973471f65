// Run in every document that got Vyn, before its own scripts. This engine's bridge hands native code
// the bytes of a Uint8Array or Uint8ClampedArray only: an ArrayBuffer or a DataView arrives as an
// empty object, and the other typed arrays as their elements, whose width it does not tell (and
// whose NaN elements it drops). Each of these gets one enumerable property, which the bridge reads
// as it reads every enumerable property of an object: a Uint8Array over the same memory, no copy.
// The native side takes the bytes from there (VynBytes::viewBytesKey), so every one of these forms
// gives the bytes it holds in memory, as Blob and XMLHttpRequest take them.
(function (global) {
    "use strict";
    var key = "__vynBytes";
    function define(prototype, bytes) {
        if (prototype && !Object.prototype.hasOwnProperty.call(prototype, key))
            Object.defineProperty(prototype, key, { get: bytes, enumerable: true, configurable: true });
    }
    define(global.ArrayBuffer && global.ArrayBuffer.prototype, function () {
        return new Uint8Array(this);
    });
    ["DataView", "Int8Array", "Int16Array", "Uint16Array", "Int32Array", "Uint32Array",
     "Float32Array", "Float64Array"].forEach(function (name) {
        var constructor = global[name];
        define(constructor && constructor.prototype, function () {
            return new Uint8Array(this.buffer, this.byteOffset, this.byteLength);
        });
    });
})(window);
