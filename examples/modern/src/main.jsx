// A small application in current JavaScript: JSX, classes with private fields, async/await,
// optional chaining and fetch of a JSON file that ships in the bundle. The build compiles it for
// the engine with esbuild (docs/web-platform.md); each feature reports whether it works. Started
// with the argument --self-test, it logs every result and exits with the number of failures.
import { h } from "./dom.js";
import { Checklist } from "./checklist.js";

class Counter {
    #count = 0;
    static #created = 0;

    constructor() {
        Counter.#created++;
    }

    increment() {
        return ++this.#count;
    }

    static get created() {
        return Counter.#created;
    }
}

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function loadCatalogue() {
    const response = await fetch("data/catalogue.json");
    return response.json();
}

function render(list, result) {
    list.append(
        <li className={result.works ? "works" : "fails"}>
            <span className="mark">{result.works ? "✓" : "✗"}</span>
            <span>{result.feature}</span>
            {result.detail ? <small>{result.detail}</small> : ""}
        </li>
    );
}

async function run(checklist) {
    const counter = new Counter();
    counter.increment();
    checklist.record("class with private fields", counter.increment() === 2 && Counter.created === 1);

    const settings = { window: { title: "Modern" } };
    checklist.record("optional chaining and ??",
                     settings?.window?.title === "Modern" && (settings.missing?.value ?? "none") === "none");

    const before = Date.now();
    await delay(20);
    checklist.record("async/await", Date.now() - before >= 10);

    try {
        const catalogue = await loadCatalogue();
        checklist.record("fetch of a bundled JSON file", catalogue?.items?.length === 3,
                         catalogue?.items?.map((item) => item.name).join(", "));
    } catch (error) {
        checklist.record("fetch of a bundled JSON file", false, String(error));
    }

    const { title, ...rest } = { title: "spread", a: 1, b: 2 };
    checklist.record("object rest and spread", title === "spread" && Object.keys({ ...rest }).length === 2);

    checklist.record("JSX", document.querySelector("#features")?.tagName === "UL");
}

function main() {
    const list = <ul id="features"></ul>;
    document.body.append(<main><h1>Modern JavaScript on Vyn</h1>{list}</main>);
    const checklist = new Checklist();
    const selfTest = Vyn.app.arguments.includes("--self-test");
    checklist.onRecord((result) => {
        render(list, result);
        if (selfTest)
            Vyn.log(`${result.works ? "ok" : "FAIL"} - ${result.feature}${result.detail ? ": " + result.detail : ""}`);
    });
    Vyn.ui.appWindow.setTitle("Modern JavaScript on Vyn").show();
    run(checklist).then(() => {
        if (selfTest)
            Vyn.exit(checklist.failures + (checklist.size === 6 ? 0 : 100));
    });
}

main();
