// The features this page uses, each checked where it is used and shown with its outcome.
export class Checklist {
    #results = [];
    #listeners = [];

    record(feature, works, detail) {
        this.#results.push({ feature, works: Boolean(works), detail: detail ?? "" });
        this.#listeners.forEach((listener) => listener(this.#results.at(-1)));
    }

    onRecord(listener) {
        this.#listeners.push(listener);
    }

    get failures() {
        return this.#results.filter((result) => !result.works).length;
    }

    get size() {
        return this.#results.length;
    }
}
