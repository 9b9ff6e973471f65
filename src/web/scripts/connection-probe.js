// Run in a frame as soon as its new document has Vyn: a connection that does nothing, from which
// the runtime learns which script context the document's own connections to native signals carry
// (VynScriptConnections).
if (typeof Vyn === "object" && Vyn !== null)
    Vyn.objectNameChanged.connect(function () {});
