export class Base {
    greet() {
        return "base";
    }

    get kind() {
        return "b";
    }
}

export class Derived extends Base {
    constructor() {
        const early = () => this.value;
        super();
        this.value = 1;
        this.early = early;
        this.later = () => super.greet() + "!";
    }

    describe() {
        const parts = () => [super.greet(), "kind", super.kind];
        return parts().join(" ");
    }
}

export class Counter {
    #count = 0;
    static #made = 0;

    constructor() {
        Counter.#made++;
    }

    #step() {
        return ++this.#count;
    }

    increment() {
        return this.#step();
    }

    static get made() {
        return Counter.#made;
    }
}

export class AppError extends Error {
    constructor(message) {
        super(message);
        this.name = "AppError";
    }

    describe() {
        return `${this.name}: ${this.message}`;
    }
}
