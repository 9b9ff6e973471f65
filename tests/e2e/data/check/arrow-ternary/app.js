// Chooses a formatter.
var plain = true;
var format = plain ? s => s : function (s) { return "<b>" + s + "</b>"; };
