var words = /\w+/g;
var line = /^.*$/s;
var sticky = /a/y, ratio = 10 / 2 / 5;
var unicode = new RegExp(words.source, "u"), dotAll = RegExp("a.b", 'gs');
var chosen = new RegExp("a", flags), plain = new RegExp("a", "gi");
