// Line 3 writes a console message.

console.log("hi");
