// Syntax this engine compiles, some of it looking like what it refuses.
var total = 10 / 2 / 5, pattern = /[/]\/*/gi;
var text = "for (let t of [1]) a ? x => x : y";
/* function f(t) { for (let t of []) {} } */
class Shape {
    constructor(size) { this.size = size; }
    get area() { return this.size * this.size; }
}
function* numbers() { yield 1; }
var [first, ...rest] = [1, 2, 3];
var power = Math.pow(2, 3);
