// What the declarations promise script authors: each line type-checks only if the declared types
// are as documented, and each @ts-expect-error line must fail to.

// readFile: text unless the mode begins with b or B; a mode the compiler cannot see gives either.
const text: string | undefined = Vyn.io.readFile("notes.txt").data;
const textByOptions: string | undefined = Vyn.io.readFile({ filePath: "notes.txt" }).data;
const textByMode: string | undefined = Vyn.io.readFile({ filePath: "a", mode: "text" }).data;
const bytes: Uint8ClampedArray | undefined = Vyn.io.readFile({ filePath: "a", mode: "binary" }).data;
const capitalBytes: Uint8ClampedArray | undefined = Vyn.io.readFile({ filePath: "a", mode: "Bytes" }).data;
// @ts-expect-error: bytes are no string
const bytesAsText: string | undefined = Vyn.io.readFile({ filePath: "a", mode: "b" }).data;
// @ts-expect-error: text is no byte array
const textAsBytes: Uint8ClampedArray | undefined = Vyn.io.readFile("a").data;
declare const someMode: string;
const either: string | Uint8ClampedArray | undefined = Vyn.io.readFile({ filePath: "a", mode: someMode }).data;
// @ts-expect-error: an unknown mode may give bytes
const notSurelyText: string | undefined = Vyn.io.readFile({ filePath: "a", mode: someMode }).data;

// Failed results say why.
const read = Vyn.io.readFile("/nonexistent");
const code: VynIOError | undefined = read.error;
const message: string | undefined = Vyn.io.writeFile("/x", "y").message;
// @ts-expect-error: the codes are a closed list
const unknownCode: VynIOError = "missing";

// A result that succeeded holds its data; one that failed says why.
const checked = Vyn.io.readFile("notes.txt");
const surelyText: string = checked.success ? checked.data : checked.message;
const picked = Vyn.io.browseFiles({ type: "open", multiFile: true });
const everyFile: string[] = picked.selectedFiles;
// @ts-expect-error: a single choice has no list
const noList: string[] = Vyn.io.browseFiles({ type: "open" }).selectedFiles;

// Options are the documented ones, and names are exactly the documented names.
const url = "help.html";
const withPolyfills: VynWindow = Vyn.ui.createWindow({ url, polyfills: true });
withPolyfills.setState("maximized").setState("Maximized").setState().setType("dialog");
// @ts-expect-error: a misspelt dialog type
Vyn.io.browseFiles({ type: "opn" });
// @ts-expect-error: a misspelt state
withPolyfills.setState("maximised");
// @ts-expect-error: no such window option
Vyn.ui.createWindow({ url, polyfill: true });
// @ts-expect-error: a misspelt window type in the options
Vyn.ui.createWindow({ url, type: "dialogue" });
const sha256: string = Vyn.crypto.calculateHash("abc", 4, "base64");
// @ts-expect-error: 15 names no digest
Vyn.crypto.calculateHash("abc", 15);
// @ts-expect-error: "hexadecimal" is no format
Vyn.crypto.md5Hash("abc", "hexadecimal");
const menu = withPolyfills.menuBar.addMenu("File");
menu.addAction("Quit", 65);
// @ts-expect-error: 71 is no standard key
menu.addAction("Nothing", 71);
Vyn.net.setProxyConfig({ host: "proxy", port: 3128, type: "socks" });
// @ts-expect-error: a misspelt proxy type
Vyn.net.setProxyConfig({ host: "proxy", type: "sock5" });
const os: "linux" | "windows" | "macos" = Vyn.sys.os;

// run: its options and its result.
const ran: VynRunResult = Vyn.sys.run({ command: "sh", args: ["-c", "exit 3"], stdin: "in",
                                        cwd: "-/", env: { LANG: "C" }, timeout: 500 });
const exit: number = ran.exitCode;
const out: string = ran.stdout + ran.stderr;
const stopped: boolean = ran.started && ran.timedOut;
const raw: Uint8ClampedArray = Vyn.sys.run({ command: "gzip", stdin: new ArrayBuffer(4),
                                             encoding: "bytes" }).stdout;
// @ts-expect-error: output as bytes is no text
const notText: string = Vyn.sys.run({ command: "gzip", encoding: "bytes" }).stdout;
// @ts-expect-error: a command is needed
Vyn.sys.run({ args: ["x"] });

export {};
