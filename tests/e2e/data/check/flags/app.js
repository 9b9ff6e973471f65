var words = /\w+/g;
var line = /^.*$/s;
var sticky = /a/y, ratio = 10 / 2 / 5;
