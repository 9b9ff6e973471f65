// What the host evaluates in the second view.
var answer = 42;
