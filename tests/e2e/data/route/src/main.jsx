// Current syntax that the build route must compile into code the engine runs: each check logs
// "ok - NAME" or "FAIL - NAME" and the page exits with the number of failures.
import { h } from "./dom.js";
import { Base, Derived, Counter, AppError } from "./classes.js";

const results = [];
const record = (name, works, detail = "") => results.push({ name, works: Boolean(works), detail });

function loopBesideParameter(t) {
    let sum = 0;
    for (let t of [1, 2]) sum += t;
    return sum;
}

async function run() {
    const derived = new Derived();
    record("an arrow function that uses super, in a method", derived.describe() === "base kind b");
    record("an arrow function that uses super, in a constructor", derived.later() === "base!");
    record("an arrow function that uses this before super()", derived.early() === 1);
    record("a class extending a class", derived instanceof Base);

    const counter = new Counter();
    counter.increment();
    record("private fields, methods and static members",
           counter.increment() === 2 && Counter.made === 1 && !("count" in counter));

    const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    const before = Date.now();
    await wait(10);
    const value = await Promise.resolve(41);
    record("async functions and await", value + 1 === 42 && Date.now() - before >= 5);

    const element = <p className="note">hello {"world"}</p>;
    record("JSX", element.tagName === "P" && element.textContent === "hello world"
                  && element.className === "note");

    const double = results.length > 0 ? (x) => x * 2 : (x) => x;
    record("an arrow function as the middle operand of ?:", double(2) === 4);
    record("for (let x) beside a parameter x", loopBesideParameter(10) === 3);
    const maker = { make() { return () => "made"; } };
    record("an arrow function at the end of a method", maker.make()() === "made");

    let caught = null;
    try {
        throw new AppError("boom");
    } catch (error) {
        caught = error;
    }
    record("a class extending Error", caught instanceof AppError && caught instanceof Error
                                     && caught.describe() === "AppError: boom");
    record("optional chaining and ??", (caught?.missing?.value ?? "none") === "none");
}

run().then(() => {
    for (const { name, works, detail } of results)
        Vyn.log(`${works ? "ok" : "FAIL"} - ${name}${detail && !works ? ": " + detail : ""}`);
    Vyn.exit(results.filter((result) => !result.works).length);
}, (error) => {
    Vyn.log(`FAIL - the checks threw ${error}`);
    Vyn.exit(100);
});
