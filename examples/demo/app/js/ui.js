// Small DOM helpers shared by the demo's pages: element lookup, element building, the toast and
// the in-page question sheet.
var Ui = (function () {
    /** @param {string} id @returns {HTMLElement} */
    function byId(id) {
        const element = document.getElementById(id);
        if (!element)
            throw new Error("no element #" + id);
        return element;
    }

    /** @param {string} id @returns {HTMLInputElement} */
    function input(id) {
        return /** @type {HTMLInputElement} */ (byId(id));
    }

    /** @param {string} id @returns {HTMLTextAreaElement} */
    function textArea(id) {
        return /** @type {HTMLTextAreaElement} */ (byId(id));
    }

    /**
     * @param {string} tag
     * @param {string} [className]
     * @param {string} [text]
     * @returns {HTMLElement}
     */
    function el(tag, className, text) {
        const element = document.createElement(tag);
        if (className)
            element.className = className;
        if (text !== undefined)
            element.textContent = text;
        return element;
    }

    /** An <svg> that shows one symbol of the page's sprite. @param {string} name */
    function icon(name) {
        const ns = "http://www.w3.org/2000/svg";
        const svg = document.createElementNS(ns, "svg");
        const use = document.createElementNS(ns, "use");
        use.setAttributeNS("http://www.w3.org/1999/xlink", "href", "#i-" + name);
        svg.appendChild(use);
        return svg;
    }

    /** Fills a <dl> from [term, value] pairs. @param {HTMLElement} list @param {Array<[string, string]>} pairs */
    function facts(list, pairs) {
        list.textContent = "";
        pairs.forEach(function (pair) {
            list.appendChild(el("dt", "", pair[0]));
            list.appendChild(el("dd", "", pair[1]));
        });
    }

    let toastTimer = 0;
    /** @param {string} message @param {boolean} [isError] */
    function toast(message, isError) {
        const box = byId("toast");
        box.textContent = message;
        box.className = "toast" + (isError ? " error" : "");
        clearTimeout(toastTimer);
        toastTimer = setTimeout(function () { box.className = "toast hidden"; }, 4000);
    }

    /**
     * Asks a question in a native message box on the demo's window; its answer.
     * @param {VynMessageBoxOptions} options
     * @returns {VynMessageBoxResult}
     */
    function messageBox(options) {
        return Vyn.ui.messageBox(options);
    }

    /**
     * Asks a question on a sheet over the page. Escape picks the last choice, Enter the first.
     * @param {string} title
     * @param {string} text
     * @param {Array<{label: string, kind?: string, run: () => void}>} choices
     */
    function ask(title, text, choices) {
        const sheet = byId("sheet");
        const actions = byId("sheet-actions");
        byId("sheet-title").textContent = title;
        byId("sheet-text").textContent = text;
        actions.textContent = "";
        /** @param {KeyboardEvent} event */
        function onKey(event) {
            if (event.key === "Escape" || event.keyCode === 27)
                choose(choices[choices.length - 1]);
            else if (event.key === "Enter" || event.keyCode === 13)
                choose(choices[0]);
        }
        /** @param {{run: () => void}} choice */
        function choose(choice) {
            sheet.className = "overlay hidden";
            document.removeEventListener("keydown", onKey, true);
            choice.run();
        }
        choices.forEach(function (choice) {
            const button = el("button", choice.kind || "", choice.label);
            button.addEventListener("click", function () { choose(choice); });
            actions.appendChild(button);
        });
        document.addEventListener("keydown", onKey, true);
        sheet.className = "overlay";
        const first = actions.firstElementChild;
        if (first)
            /** @type {HTMLElement} */ (first).focus();
    }

    /** Whether the question sheet is showing. */
    function asking() {
        return byId("sheet").className.indexOf("hidden") < 0;
    }

    /**
     * Keyboard for a list of <li>: arrows move the selection, Enter activates.
     * @param {HTMLElement} list
     * @param {(item: HTMLElement) => void} select
     * @param {(item: HTMLElement) => void} activate
     */
    function keyboardList(list, select, activate) {
        list.addEventListener("keydown", function (event) {
            const items = Array.prototype.slice.call(list.querySelectorAll("li[data-key]"));
            if (items.length === 0)
                return;
            let index = items.indexOf(list.querySelector("li.selected"));
            if (event.keyCode === 40)
                index = Math.min(items.length - 1, index + 1);
            else if (event.keyCode === 38)
                index = Math.max(0, index - 1);
            else if (event.keyCode === 13 && index >= 0)
                return activate(items[index]);
            else
                return;
            event.preventDefault();
            select(items[index]);
            items[index].scrollIntoView(false);
        });
    }

    /** Marks one item of a list as selected. @param {HTMLElement} list @param {Element | null} item */
    function markSelected(list, item) {
        const old = list.querySelector("li.selected");
        if (old)
            old.classList.remove("selected");
        if (item)
            item.classList.add("selected");
    }

    /** The directory part of a URL, for pages that sit beside this one. */
    function siblingUrl(name) {
        return location.href.replace(/[?#].*$/, "").replace(/[^\/]*$/, "") + name;
    }

    /**
     * A file beside this page as a path that native calls take (a resource path inside a bundle).
     * @param {string} name
     */
    function siblingPath(name) {
        const url = new URL(siblingUrl(name));
        const path = decodeURIComponent(url.pathname);
        return url.protocol === "qrc:" ? ":" + path : path;
    }

    return {
        byId: byId, input: input, textArea: textArea, el: el, icon: icon, facts: facts,
        toast: toast, ask: ask, asking: asking, messageBox: messageBox, keyboardList: keyboardList,
        markSelected: markSelected, siblingUrl: siblingUrl, siblingPath: siblingPath
    };
})();
