// The system page: platform facts, environment variables, network interfaces and a command run
// with its output.
var SystemPage = (function () {
    const shownVariables = ["HOME", "USER", "SHELL", "LANG", "PATH"];

    function showFacts() {
        Ui.facts(Ui.byId("system-facts"), [
            ["Platform", Vyn.sys.os + ", " + Vyn.sys.bitness + "-bit"],
            ["Runtime", Vyn.version],
            ["Data folder", Vyn.io.userDataPath],
            ["Documents", Vyn.io.userDocsPath],
            ["Temporary", Vyn.io.tempPath],
            ["Arguments", Vyn.app.arguments.length ? Vyn.app.arguments.join(" ") : "(none)"]
        ]);
        Ui.facts(Ui.byId("system-env"), shownVariables.map(function (name) {
            const value = Vyn.sys.getEnv(name);
            return /** @type {[string, string]} */ ([name, value === "" ? "(not set)" : value]);
        }));
    }

    /** @param {VynNetworkInterface} iface */
    function interfaceRow(iface) {
        const row = Ui.el("div", "iface");
        const head = Ui.el("div", "iface-head");
        head.appendChild(Ui.el("span", "iface-name", iface.name));
        const flags = iface.attributes;
        const chips = [["up", flags.up], ["running", flags.running], ["loopback", flags.loopback],
                       ["multicast", flags.canMulticast]];
        chips.forEach(function (chip) {
            if (chip[0] !== "loopback" || chip[1])
                head.appendChild(Ui.el("span", "chip" + (chip[1] ? " on" : ""), String(chip[0])));
        });
        row.appendChild(head);
        const lines = iface.addresses.filter(function (a) { return a.address; }).map(function (a) {
            return a.address + "/" + a.prefix + (a.scopeId ? "%" + a.scopeId : "");
        });
        if (iface.hardwareAddress && iface.hardwareAddress !== "00:00:00:00:00:00")
            lines.push(iface.hardwareAddress);
        row.appendChild(Ui.el("div", "iface-addr", lines.join("   ") || "no addresses"));
        return row;
    }

    function showInterfaces() {
        const box = Ui.byId("system-interfaces");
        box.textContent = "";
        const all = Vyn.net.interfaces;
        all.forEach(function (iface) { box.appendChild(interfaceRow(iface)); });
        if (all.length === 0)
            box.appendChild(Ui.el("p", "muted", "No network interfaces."));
    }

    /** Runs a command through the shell and shows what it printed. @param {string} command */
    function run(command) {
        const output = Vyn.sys.exec(command);
        Ui.byId("exec-output").textContent = output === "" ? "(no output)" : output;
        return output;
    }

    /** @param {string} name */
    function lookUp(name) {
        const value = Vyn.sys.getEnv(name);
        Ui.byId("env-result").textContent = name + " = " + (value === "" ? "(not set)" : value);
        return value;
    }

    function refresh() {
        showFacts();
        showInterfaces();
    }

    Ui.byId("exec-form").addEventListener("submit", function (event) {
        event.preventDefault();
        run(Ui.input("exec-command").value);
    });
    Ui.byId("env-form").addEventListener("submit", function (event) {
        event.preventDefault();
        lookUp(Ui.input("env-name").value);
    });
    Ui.byId("system-refresh").addEventListener("click", refresh);

    return { refresh: refresh, run: run, lookUp: lookUp };
})();
