function f(t){ for (let t of [1]) {} }
