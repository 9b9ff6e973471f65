// TypeScript declarations of the Vyn script interface: the object `Vyn` that the runtime puts into
// every document of a trusted origin (docs/security.md); elsewhere `Vyn` is undefined. docs/api.md
// describes each member; this file gives editors and `tsc --checkJs` the same interface. A test
// compares it with the meta-objects of the runtime (`vyn --api-json`), so every slot, signal and
// property listed there is declared here.
//
// Where a slot and a read-only property share a name, script sees the property: such members are
// declared as properties only (`Vyn.version` is a string; `Vyn.version()` is a TypeError).
//
// Options whose values are names (window states and types, dialog types, digest codes, standard
// keys, …) take exactly those names, so that a misspelt one is a compile error; where the runtime
// takes a name in any letter case, the declarations take it in lower case, upper case and with a
// capital first letter.

/** A native signal. Script connects functions to it; they are called with the signal's arguments. */
interface VynSignal<Args extends any[] = []> {
    connect(handler: (...args: Args) => void): void;
    connect<T>(thisObject: T, handler: (this: T, ...args: Args) => void): void;
    disconnect(handler: (...args: Args) => void): void;
    disconnect<T>(thisObject: T, handler: (this: T, ...args: Args) => void): void;
}

/** `T` as written, in capitals, or with a capital first letter. */
type VynAnyCase<T extends string> = T | Uppercase<T> | Capitalize<T>;

/** The state of a window: "" is the normal state. */
type VynWindowState = "fullscreen" | "maximized" | "minimized" | "";

/** The type of a window. */
type VynWindowType = "window" | "dialog" | "splashscreen";

/** Members that every script object has. */
interface QtObject {
    /** On native objects (windows, web views, menus, actions, tray icons) the native object's own
     * name, the same in every document; on the others, this object's. */
    objectName: string;
    readonly objectNameChanged: VynSignal<[string]>;
    /** Never reaches script: an object's signals stop reaching script when its deletion begins. */
    readonly destroyed: VynSignal<[(QtObject | null)?]>;
    /** Destroys what the object stands for, as `Vyn.destroy` does; the application refuses. */
    deleteLater(): void;
}

// ---------------------------------------------------------------------------------------------
// Records

/** Launch settings: the host's `--settings` JSON object and `--set KEY=VALUE` options. */
interface VynLaunchSettings extends VynWindowOptions {
    /** Reverse-DNS name of the application ("org.example.notes"); names its single-instance socket. */
    applicationId?: string;
    applicationName?: string;
    organizationDomain?: string;
    organizationName?: string;
    /**
     * Resource bundle files, loaded in list order before the main window is created. In a settings
     * file, relative paths are taken from the file's folder (so are those of the two keys below).
     */
    vynResources?: string[];
    applicationLogoPath?: string;
    /** A URL, or for the host a file (its file:// URL) or a folder (its index.html). */
    applicationEntryPoint?: string;
    fileToOpen?: string;
    /** Initial `Vyn.app.urlToOpen`; the host sets it from a URL of `urlSchemes` on its command line. */
    urlToOpen?: string;
    /** The URL schemes the application opens ("notes" for notes://...). */
    urlSchemes?: string[];
    arguments?: string[];
    /**
     * Origins whose documents get `Vyn` besides `qrc:` and the entry point's:
     * "scheme://host[:port]", "file:" or "qrc:"; one string of entries separated by commas where
     * settings are strings.
     */
    trustedOrigins?: string[] | string;
    /** A later launch hands its arguments and file to the running instance and ends. */
    singleInstance?: boolean;
    /** Developer mode (`vyn --dev`): developer tools, context menu, F12 and F5 in every window. */
    developerMode?: boolean;
    /** `vyn --watch`: a change under the entry point's folder reloads the windows showing it. */
    watchFiles?: boolean;
    /** Also write every line of the runtime and the pages here, stamped (`vyn --log FILE`). */
    logFile?: string;
    /** The application's colour scheme; "system" (the default) follows the desktop's. */
    colorScheme?: "light" | "dark" | "system";
}

/** The option record from which a window, its web view and its page are configured. */
interface VynWindowOptions {
    /** The client area's position; used when both are given. */
    x?: number;
    y?: number;
    /** The client area's size: "width" (or "w"), "height" (or "h"); used when both are given. */
    width?: number;
    w?: number;
    height?: number;
    h?: number;
    /** Absent: the normal state. */
    state?: VynAnyCase<VynWindowState>;
    /** Absent: the window shows its page's document.title, and follows it until setTitle. */
    title?: string;
    /** Absent: "window". */
    type?: VynAnyCase<VynWindowType>;
    /** The page manages closing: a close request emits `closing` instead. */
    managedCloseEvent?: boolean;
    /** Releasing Escape closes the window. */
    escToClose?: boolean;
    /** The page to load; a relative URL is resolved against the calling page's URL. */
    url?: string;
    /** Keep the page's history; false keeps one item. */
    allowHistory?: boolean;
    /** The right-click menu. */
    allowContextMenu?: boolean;
    /** Back and forward navigation; links and forms always work. */
    allowNavigation?: boolean;
    /** Frames whose documents have no `Vyn` may navigate the window's main frame. */
    allowTopNavigation?: boolean;
    /** The web inspector (its Inspect entry needs allowContextMenu too). */
    allowDeveloperTools?: boolean;
    /** Default true: the page sees files dropped on the window; false: only `filesDropped` does. */
    allowPageDrop?: boolean;
    /** The name under which the window's place is remembered between runs. */
    stateName?: string;
    /** The polyfill bundle in the window's frames that get `Vyn` (docs/web-platform.md). */
    polyfills?: boolean;
}

interface VynPosition {
    x: number;
    y: number;
}

interface VynSize {
    w: number;
    width: number;
    h: number;
    height: number;
}

interface VynGeometry extends VynPosition, VynSize {}

interface VynScreenSize {
    width: number;
    height: number;
}

/** A size given by script: "width" (or "w" when "width" is 0) and "height" (or "h"). */
interface VynSizeInput {
    width?: number;
    w?: number;
    height?: number;
    h?: number;
}

interface VynGeometryInput extends VynSizeInput {
    x?: number;
    y?: number;
}

/** Keys that shape a file dialog. */
interface VynDialogOptions {
    caption?: string;
    /** Where the dialog starts; absent: the documents directory followed by "defaultFileName". */
    path?: string;
    defaultFileName?: string;
    /** A file dialog filter such as "Text files (*.txt);;All files (*)". */
    filter?: string;
    selectedFilter?: string;
}

/** The dialog that `browseFiles` shows; absent: "save". */
type VynDialogType = "open" | "save" | "directory";

interface VynBrowseOptions extends VynDialogOptions {
    type?: VynAnyCase<VynDialogType>;
    /** With "type" "open": let the user choose several files. */
    multiFile?: boolean;
}

/** An open dialog for several files, whose result lists them all. */
interface VynMultiFileBrowseOptions extends VynBrowseOptions {
    type: VynAnyCase<"open">;
    multiFile: true;
}

/** Why a `Vyn.io` call failed: the "error" of a result whose "success" is false. */
type VynIOError =
    | "notFound"     // nothing there, or a path no file name can hold (NUL, unpaired surrogate)
    | "isDirectory"  // a folder where a file is wanted
    | "notRegular"   // a pipe, device or socket where a regular file is wanted
    | "permission"   // the system refused access, or the file system is read-only
    | "tooLarge"     // above a documented limit, or the process's file size limit
    | "cancelled"    // the dialog was cancelled, or "type" named no dialog
    | "exists"       // something in the way, such as a file where a folder must be made
    | "noSpace"      // the disk or the quota is full
    | "io"           // anything else the system reported
    | "invalidData"; // data with neither a byte nor a text form (a plain object, a Date)

/** What a `Vyn.io` result record carries when it succeeded: no error. */
interface VynIOSuccess {
    success: true;
    error?: undefined;
    message?: undefined;
}

/** What a `Vyn.io` result record carries when it failed: why, as a code and for people. */
interface VynIOFailure {
    success: false;
    error: VynIOError;
    /** What went wrong, naming the path, for people. */
    message: string;
}

/** The result of a dialog: test "success" before reading the choice. */
type VynBrowseResult = VynBrowseChoice | VynBrowseCancel;

interface VynBrowseChoice extends VynIOSuccess {
    /** The chosen file or directory (the first of several). */
    selectedFile: string;
    /** Only for "type" "open" with "multiFile" true. */
    selectedFiles?: string[];
}

interface VynBrowseCancel extends VynIOFailure {
    selectedFile: "";
    selectedFiles?: string[];
}

/** The result of an open dialog for several files: every chosen file, none when cancelled. */
type VynMultiFileBrowseResult =
    | (VynBrowseChoice & { selectedFiles: string[] })
    | (VynBrowseCancel & { selectedFiles: string[] });

interface VynReadOptions extends VynDialogOptions {
    /** Empty or absent: ask with an open dialog. "-/" at the start means the user data directory. */
    filePath?: string;
    /** First letter b (any case): bytes ("binary", "bytes"); anything else: UTF-8 text. */
    mode?: string;
    /** For the dialog: several files may be chosen, and the first is read. */
    multiFile?: boolean;
}

/** Read options whose "mode" is known to the compiler, so that the result's data is typed. */
interface VynModeReadOptions<M extends string> extends VynReadOptions {
    mode?: M;
}

/** What a read in mode M gives: bytes for a mode that begins with b or B, otherwise text. */
type VynReadData<M extends string> = string extends M
    ? string | Uint8ClampedArray
    : M extends `b${string}` | `B${string}` ? Uint8ClampedArray : string;

/** The result of a read: test "success" before reading "data". */
type VynReadResult<D = string | Uint8ClampedArray> = VynReadSuccess<D> | VynReadFailure;

interface VynReadSuccess<D> extends VynIOSuccess {
    /** The path used: after the "-/" rule, or the one chosen. */
    filePath: string;
    /** A string in text mode (cut at the first zero byte), bytes in byte mode. */
    data: D;
}

interface VynReadFailure extends VynIOFailure {
    /** The path used; absent when the dialog was cancelled. */
    filePath?: string;
    data?: undefined;
}

interface VynWriteOptions extends VynDialogOptions {
    /** Empty or absent: ask with a save dialog. "-/" at the start means the user data directory. */
    filePath?: string;
    /** A string, an array of byte values, an array-like object or bytes read earlier. */
    data?: any;
    /** First letter b (any case): bytes; anything else: UTF-8 text. Default: text for strings. */
    mode?: string;
}

/** The result of a write. */
type VynWriteResult = VynWriteSuccess | VynWriteFailure;

interface VynWriteSuccess extends VynIOSuccess {
    /** The path written: after the "-/" rule, or the one chosen. */
    filePath: string;
}

interface VynWriteFailure extends VynIOFailure {
    /** The path used; absent when the dialog was cancelled. */
    filePath?: string;
}

interface VynListOptions {
    /** Empty or absent: ask with a directory dialog. */
    path?: string;
    /** Only files. */
    files?: boolean;
    /** Only directories (links left out); wins over "files". */
    directories?: boolean;
    /** Hidden entries too. */
    hidden?: boolean;
    /** System entries too. */
    system?: boolean;
    /** The directory dialog's title. */
    caption?: string;
}

interface VynEvalOptions {
    script?: string;
    /** Name of a direct child frame of the main frame; no match means the current frame. */
    frameName?: string;
}

interface VynScreenshotOptions {
    /** Image file to write; its suffix (".png", ".jpg", ...) chooses the format. */
    filePath: string;
    frameName?: string;
    /** Crop rectangle in content coordinates, used only when all four are given. */
    x?: number;
    y?: number;
    width?: number;
    height?: number;
}

interface VynInterfaceAttributes {
    up: boolean;
    running: boolean;
    canBroadcast: boolean;
    loopback: boolean;
    p2p: boolean;
    canMulticast: boolean;
}

interface VynAddress {
    /** Prefix length of the network; -1 when unknown. */
    prefix: number;
    address?: string;
    protocol?: "ipv4" | "ipv6";
    /** IPv6 only; empty when the address has no scope. */
    scopeId?: string;
}

interface VynNetworkInterface {
    name: string;
    fullName: string;
    hardwareAddress: string;
    attributes: VynInterfaceAttributes;
    addresses: VynAddress[];
}

interface VynProxyConfig {
    /** True (or "true"): the platform's proxy settings; the other keys are then not read. */
    use_system?: boolean | "true" | "false";
    host?: string;
    /** A whole number from 1 to 65535, as a number or a numeric string. */
    port?: number | string;
    /** "socks": SOCKS5; absent or "http": HTTP. */
    type?: "socks" | "http";
    username?: string;
    /** Applied only together with a non-empty "username". */
    password?: string;
}

interface VynRunOptions {
    /** The program, found through the search path when it holds no slash; never a shell. */
    command: string;
    args?: string[];
    /** Given on standard input, which then ends: a string as UTF-8, other data as bytes. */
    stdin?: VynData;
    /** The working directory; "-/" at the start means the user data directory. */
    cwd?: string;
    /** Variables set over the application's environment. */
    env?: { [name: string]: string };
    /** Milliseconds, at most (and by default) 30000. */
    timeout?: number;
    /** "text" (the default): output as UTF-8 text; "bytes": output as bytes. */
    encoding?: "text" | "bytes";
}

interface VynRunResult {
    started: boolean;
    /** The exit status; 128 + the signal's number when a signal ended it; -1 when not started. */
    exitCode: number;
    /** Standard output and error as UTF-8 text, at most 256 MiB each. */
    stdout: string;
    stderr: string;
    /** The time limit ran out and the program's process group was killed. */
    timedOut: boolean;
    /** Why it did not start, ran out of time or was stopped at the output limit. */
    message?: string;
}

/** The result of `run` with "encoding" "bytes": the output as the bytes the program wrote. */
interface VynRunBytesResult extends Omit<VynRunResult, "stdout" | "stderr"> {
    stdout: Uint8ClampedArray;
    stderr: Uint8ClampedArray;
}

/** A signal that cancels a call: an AbortSignal, or an object with `aborted` and an "abort" event. */
interface VynAbortSignalLike {
    readonly aborted: boolean;
    /** What the promise rejects with; without one, an Error named "AbortError". */
    readonly reason?: any;
    addEventListener(type: "abort", listener: () => void): void;
    removeEventListener(type: "abort", listener: () => void): void;
}

/**
 * What a promise form takes after its other arguments, or inside its option record: a way to
 * cancel the call and to follow it.
 */
interface VynCallOptions {
    /** Cancels the call; the promise then rejects with the signal's reason. */
    signal?: AbortSignal | VynAbortSignalLike | null;
    /**
     * How far the call has come, at most every 50 ms while it runs: bytes read, written or
     * digested, or entries deleted of those found so far.
     */
    onProgress?: ((done: number, total: number) => void) | null;
}

interface VynReadCallOptions<M extends string> extends VynModeReadOptions<M>, VynCallOptions {}
interface VynWriteCallOptions extends VynWriteOptions, VynCallOptions {}
interface VynListCallOptions extends VynListOptions, VynCallOptions {}
interface VynRunCallOptions extends VynRunOptions, VynCallOptions {}


/**
 * Digest algorithms: 0 MD4, 1 MD5, 2 SHA-1, 3 SHA-224, 4 SHA-256, 5 SHA-384, 6 SHA-512,
 * 7 Keccak-224, 8 Keccak-256, 9 Keccak-384, 10 Keccak-512, 11 SHA3-224, 12 SHA3-256, 13 SHA3-384,
 * 14 SHA3-512.
 */
type VynHashAlgorithm = 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12 | 13 | 14;

/** How a digest is written: "base64", or lowercase hexadecimal. */
type VynDigestFormat = "hex" | "base64";

/**
 * The standard key numbers of menu actions (docs/api.md, Standard keys): 1 HelpContents,
 * 2 WhatsThis, 3 Open, 4 Close, 5 Save, 6 New, 7 Delete, 8 Cut, 9 Copy, 10 Paste, 11 Undo,
 * 12 Redo, 13 Back, 14 Forward, 15 Refresh, 16 ZoomIn, 17 ZoomOut, 18 Print, 19 AddTab,
 * 20 NextChild, 21 PreviousChild, 22 Find, 23 FindNext, 24 FindPrevious, 25 Replace,
 * 26 SelectAll, 27 Bold, 28 Italic, 29 Underline, 30–39 moving by character, word, line, page and
 * to the line's start and end, 40–43 to the block's and document's start and end, 44–57 the same
 * with selection, 58 DeleteStartOfWord, 59 DeleteEndOfWord, 60 DeleteEndOfLine,
 * 61 InsertParagraphSeparator, 62 InsertLineSeparator, 63 SaveAs, 64 Preferences, 65 Quit,
 * 66 FullScreen, 67 Deselect, 68 DeleteCompleteLine, 69 Backspace, 70 Cancel.
 */
type VynStandardKey =
    | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12 | 13 | 14 | 15 | 16 | 17 | 18 | 19 | 20
    | 21 | 22 | 23 | 24 | 25 | 26 | 27 | 28 | 29 | 30 | 31 | 32 | 33 | 34 | 35 | 36 | 37 | 38
    | 39 | 40 | 41 | 42 | 43 | 44 | 45 | 46 | 47 | 48 | 49 | 50 | 51 | 52 | 53 | 54 | 55 | 56
    | 57 | 58 | 59 | 60 | 61 | 62 | 63 | 64 | 65 | 66 | 67 | 68 | 69 | 70;

/** Why a tray icon was activated: "trigger" is a click. */
type VynTrayActivationReason = "trigger" | "context" | "doubleClick" | "middleClick" | "unknown";

/** Script data that the runtime turns into bytes. */
/**
 * Bytes or text: a string, number or boolean; an ArrayBuffer, DataView or typed array (the bytes
 * it holds); an array of numbers or an array-like object (one byte per element).
 */
type VynData = string | number | boolean | number[] | ArrayBuffer | ArrayBufferView
    | ArrayLike<number>;

// ---------------------------------------------------------------------------------------------
// Objects

/**
 * The root object `Vyn`, one per window and the same in every frame of its page whose document has
 * a trusted origin; frames of other origins, `data:` and sandboxed frames have none.
 */
interface VynApi extends QtObject {
    readonly app: VynApp;
    readonly crypto: VynApiCrypto;
    /** The web engine the runtime was built with: "webkit" (QtWebKit) or "webengine" (Qt WebEngine). */
    readonly engine: "webkit" | "webengine";
    readonly io: VynApiIO;
    readonly net: VynApiNet;
    readonly sys: VynApiSystem;
    readonly ui: VynApiUI;
    readonly util: VynApiUtility;
    /** "1.2.0". */
    readonly version: string;
    /** The window that shows this page; null once that window is closing or gone. */
    readonly window: VynWindow | null;

    /** Puts this object into a web frame as `Vyn` when its origin is trusted (the runtime does). */
    addToWebFrame(sender: QtObject | null): void;
    debug(data: any): void;
    /**
     * Destroys a native object (window, menu, action, service) once every call in progress has
     * returned; a window disappears at once. `Vyn.app` is never destroyed.
     */
    destroy(obj: QtObject | null): void;
    /** Same as `Vyn.sys.exec`. */
    exec(command: string, args?: string[]): string;
    exit(returnCode?: number): void;
    log(message: string): void;
    restart(): void;
}

/** The application object, `Vyn.app`. */
interface VynApp extends QtObject {
    /** The application's own arguments (after `--` on the host's command line). */
    readonly arguments: string[];
    readonly fileToOpen: string;
    /** A URL of one of the application's schemes that it was started with or handed; "" for none. */
    readonly urlToOpen: string;
    readonly tempPath: string;
    readonly userDataPath: string;
    readonly userDesktopPath: string;
    readonly userDocsPath: string;
    readonly userHomePath: string;
    /** The main window, or null before start-up and after it was destroyed. */
    readonly appWindow: VynWindow | null;

    exit(returnCode?: number): void;
    setFileToOpen(fileToOpen: string): void;
    /**
     * Starts the same command line again, byte for byte, once this copy has saved its pages'
     * local storage.
     */
    restart(): void;
    setWindowIcon(iconPath: string): VynApp;

    readonly openFile: VynSignal<[string]>;
    /** A later launch handed over a URL of one of the application's schemes. */
    readonly urlOpened: VynSignal<[string]>;
    /**
     * The application was launched again with these arguments, and the launch handed over to this
     * copy: with `singleInstance`, or because this copy holds the data folder.
     */
    readonly secondInstance: VynSignal<[string[]]>;
}

/** `Vyn.crypto`: message digests. */
interface VynApiCrypto extends QtObject {
    /** `type` by default 1 (MD5), `format` by default "hex". */
    calculateHash(data: VynData, type?: VynHashAlgorithm, format?: VynDigestFormat): string;
    md5Hash(data: VynData, format?: VynDigestFormat): string;
    sha1Hash(data: VynData, format?: VynDigestFormat): string;
    /** Hexadecimal MD5 of a file's contents; "" when it cannot be read. */
    fileMd5Sum(path: string): string;

    /** `calculateHash` off the GUI thread; large data is handed over in pieces. */
    calculateHashAsync(data: VynData, callOptions?: VynCallOptions): Promise<string>;
    calculateHashAsync(data: VynData, type: VynHashAlgorithm | number,
                       callOptions?: VynCallOptions): Promise<string>;
    calculateHashAsync(data: VynData, type: VynHashAlgorithm | number, format: string,
                       callOptions?: VynCallOptions): Promise<string>;
    fileMd5SumAsync(path: string, callOptions?: VynCallOptions): Promise<string>;

    /** The calls behind the promise forms. */
    startCalculateHash(data: VynData, type?: VynHashAlgorithm | number, format?: string): VynCall;
    startFileMd5Sum(path: string): VynCall;
}

/** `Vyn.io`: files, directories and file dialogs. */
interface VynApiIO extends QtObject {
    readonly tempPath: string;
    readonly userDataPath: string;
    readonly userDesktopPath: string;
    readonly userDocsPath: string;
    readonly userHomePath: string;

    browseDirectories(options: VynDialogOptions): VynBrowseResult;
    browseFiles(options: VynMultiFileBrowseOptions): VynMultiFileBrowseResult;
    browseFiles(options: VynBrowseOptions): VynBrowseResult;
    canonicalizePath(path: string): string;
    deletePath(path: string): boolean;
    listDirectory(path: string): string[];
    listDirectory(options: VynListOptions): string[];
    pathExists(path: string): boolean;
    readFile(filePath: string): VynReadResult<string>;
    readFile<M extends string = "text">(options: VynModeReadOptions<M>): VynReadResult<VynReadData<M>>;
    writeFile(filePath: string, data: any): VynWriteResult;
    writeFile(options: VynWriteOptions): VynWriteResult;

    /** The promise forms: the same work off the GUI thread, the same results. */
    deletePathAsync(path: string, callOptions?: VynCallOptions): Promise<boolean>;
    listDirectoryAsync(path: string, callOptions?: VynCallOptions): Promise<string[]>;
    listDirectoryAsync(options: VynListCallOptions): Promise<string[]>;
    pathExistsAsync(path: string, callOptions?: VynCallOptions): Promise<boolean>;
    readFileAsync(filePath: string, callOptions?: VynCallOptions): Promise<VynReadResult<string>>;
    readFileAsync<M extends string = "text">(options: VynReadCallOptions<M>):
        Promise<VynReadResult<VynReadData<M>>>;
    writeFileAsync(filePath: string, data: any, callOptions?: VynCallOptions):
        Promise<VynWriteResult>;
    writeFileAsync(options: VynWriteCallOptions): Promise<VynWriteResult>;

    /** The calls behind the promise forms. */
    startDeletePath(path: string): VynCall;
    startListDirectory(path: string): VynCall;
    startListDirectory(options: VynListOptions): VynCall;
    startPathExists(path: string): VynCall;
    startReadFile(filePath: string): VynCall;
    startReadFile(options: VynReadOptions): VynCall;
    startWriteFile(filePath: string, data: any): VynCall;
    startWriteFile(options: VynWriteOptions): VynCall;
}

/** `Vyn.net`: network interfaces and the application-wide proxy. */
interface VynApiNet extends QtObject {
    readonly interfaces: VynNetworkInterface[];
    readonly hardwareAddresses: string[];

    setProxyConfig(config: VynProxyConfig): void;
}

/** `Vyn.sys`: platform facts, programs and the environment. */
interface VynApiSystem extends QtObject {
    /** The library's word size, 64 here. */
    readonly bitness: number;
    readonly os: "linux" | "windows" | "macos";

    /**
     * Standard output of a program (Latin-1). Without `args`, or with an empty list, `command`
     * runs through the shell; with arguments it is the program. `run` never uses a shell.
     */
    exec(command: string, args?: string[]): string;
    /** Runs a program (never through the shell) and reports its exit code and both outputs. */
    run(options: VynRunOptions & { encoding: "bytes" }): VynRunBytesResult;
    run(options: VynRunOptions): VynRunResult;
    /** The variable's value; "" when it is not set. */
    getEnv(variableName: string): string;

    /** The promise forms: the program runs while the page goes on; the same results. */
    execAsync(command: string, callOptions?: VynCallOptions): Promise<string>;
    execAsync(command: string, args: string[], callOptions?: VynCallOptions): Promise<string>;
    runAsync(options: VynRunCallOptions & { encoding: "bytes" }): Promise<VynRunBytesResult>;
    runAsync(options: VynRunCallOptions): Promise<VynRunResult>;

    /** The calls behind the promise forms. */
    startExec(command: string, args?: string[]): VynCall;
    startRun(options: VynRunOptions): VynCall;
}

/**
 * One call of a promise form, made by a service's start slot: the work runs off the GUI thread
 * once `start()` is called, and its result arrives through `finished` (large values of it first
 * through `part`). The promise forms are made of these; script rarely needs them itself.
 */
interface VynCall extends QtObject {
    /** Adds a piece of the input value `key` ("data", "stdin") before `start()`; false when refused. */
    addInput(key: string, piece: VynData): boolean;
    start(): void;
    /** Stops the work at its next chance; `finished` then says it was cancelled. */
    cancel(): void;

    /** How far the work has come, at most every 50 ms. */
    readonly progress: VynSignal<[number, number]>;
    /**
     * A piece of the large value at `key` of the result ("" for the result itself): "bytes" (a
     * byte array; the last argument is the value's size), "text" (a string; its length) or
     * "names" (names separated by U+0000; how many).
     */
    readonly part: VynSignal<[string, "bytes" | "text" | "names", Uint8ClampedArray | string, number]>;
    /** The result without the values that came in parts, and whether the call was cancelled. */
    readonly finished: VynSignal<[any, boolean]>;
}

/** `Vyn.ui`: the main window, new windows, desktop notifications and tray icons. */
interface VynApiUI extends QtObject {
    readonly appWindow: VynWindow | null;
    /** The application's colour scheme. */
    readonly colorScheme: "light" | "dark";

    /**
     * A new hidden window; call `show()` on it. Its page has `Vyn` only where its origin is
     * trusted; the options cannot add trusted origins.
     */
    createWindow(options: VynWindowOptions): VynWindow;
    /** A tray icon, shown at once; `null` where the desktop has no tray. */
    createTrayIcon(options: VynTrayIconOptions): VynTrayIcon | null;
    /** A desktop notification; `true` when it was shown. */
    notify(options: VynNotificationOptions): boolean;
    /** A modal message box on this document's window; returns when the user has answered. */
    messageBox(options: VynMessageBoxOptions): VynMessageBoxResult;
    /** A menu that belongs to no bar, for `popupMenu`; it goes with this document. */
    createMenu(title?: string): VynMenu;
    /** Shows one of this document's menus at the pointer or at (x, y) in the page; the chosen action or null. */
    popupMenu(menu: VynMenu): VynAction | null;
    popupMenu(menu: VynMenu, x: number, y: number): VynAction | null;

    /** The user clicked the notification that `notify` showed with this `id`. */
    readonly notificationClicked: VynSignal<[string]>;
    /** The colour scheme changed: "light" or "dark". */
    readonly colorSchemeChanged: VynSignal<[string]>;
}

interface VynMessageBoxOptions {
    /** Default: the window's title. */
    title?: string;
    text?: string;
    /** A second, smaller paragraph under `text`. */
    informativeText?: string;
    icon?: "information" | "warning" | "critical" | "question";
    /** The buttons' texts; a standard text ("Save", "Don't Save", "Cancel", ...) takes that role. Default: ["OK"]. */
    buttons?: string[];
    /** The button that Return chooses: its index in `buttons`, or its text. */
    defaultButton?: number | string;
    /** The button that Escape and closing the box choose: its index in `buttons`, or its text. */
    escapeButton?: number | string;
    /** A check box under the text, unticked at first. */
    checkboxLabel?: string;
}

interface VynMessageBoxResult {
    /** The chosen button's text; "" when the box went without an answer. */
    button: string;
    /** Its index in `buttons`; -1 when the box went without an answer. */
    index: number;
    /** Whether the check box was ticked. */
    checked: boolean;
}

interface VynNotificationOptions {
    title?: string;
    body?: string;
    /** An image file's path, or a path into the application's bundles (":/icon.png"). */
    icon?: string;
    /** Milliseconds on screen; the desktop's own default when absent. */
    timeout?: number;
    /** Reported by `notificationClicked` when the user clicks this notification. */
    id?: string;
}

interface VynTrayIconOptions {
    /** An image file's path, or a path into the application's bundles (":/icon.svg"). */
    icon?: string;
    tooltip?: string;
}

/** An icon in the desktop's tray, with a menu that the page fills. */
interface VynTrayIcon extends QtObject {
    /** The icon's menu, built like any other menu; its chosen actions arrive as `triggered`. */
    readonly menu: VynMenu;
    readonly tooltip: string;
    objectName: string;

    setIcon(iconPath: string): VynTrayIcon;
    setTooltip(tooltip: string): VynTrayIcon;
    /** Removes the icon. */
    destroy(): void;

    readonly activated: VynSignal<[VynTrayActivationReason]>;
    /** The action chosen in the icon's menu or any of its submenus. */
    readonly triggered: VynSignal<[VynAction]>;
}

/** `Vyn.util`: logging, evaluation, screenshots, the clipboard and the URL handler. */
interface VynApiUtility extends QtObject {
    /** The clipboard's text; "selection": the primary selection where the platform has one. */
    clipboardText(mode?: "clipboard" | "selection"): string;
    copySelected(): void;
    debug(data: any): void;
    eval(script: string): any;
    eval(options: VynEvalOptions): any;
    log(message: string): void;
    /** An absolute http, https, mailto or file URL, or an absolute path; anything else is refused. */
    openUrl(url: string): void;
    setClipboardText(text: string): void;
    takeScreenshot(options: VynScreenshotOptions): boolean;
}

interface VynPdfOptions extends VynDialogOptions {
    /** Where to write it ("-/" rule); empty or missing: a save dialog. */
    filePath?: string;
    /** A standard size by name ("A4", the default, "Letter", ...) or millimetres. */
    pageSize?: string | { width: number; height: number };
    orientation?: "portrait" | "landscape";
    /** Millimetres: one number for every side, or each side; default 10. */
    margins?: number | { top?: number; right?: number; bottom?: number; left?: number };
    /** Print the elements' backgrounds too; default false. */
    background?: boolean;
}

interface VynPrintOptions {
    /** Ask with the platform's print dialog (the default); false: the default printer. */
    dialog?: boolean;
    background?: boolean;
}

interface VynPrintResult {
    success: boolean;
    error?: "cancelled" | "noPrinter" | "printFailed";
    message?: string;
}

/** A top-level window. Operations that change it return it, so calls can be chained. */
interface VynWindow extends QtObject {
    readonly desktopSize: VynScreenSize;
    readonly dimensions: VynSize;
    readonly geometry: VynGeometry;
    readonly managedCloseEvent: boolean;
    readonly menuBar: VynMenuBar;
    readonly position: VynPosition;
    readonly state: VynWindowState;
    readonly title: string;
    /** "" for a type of another kind. */
    readonly type: VynWindowType | "";
    readonly webView: VynWebView;
    readonly visible: boolean;
    objectName: string;

    center(): VynWindow;
    close(): VynWindow;
    eval(script: string): any;
    fullscreen(): VynWindow;
    hide(): VynWindow;
    /** A relative URL is resolved against the URL of the page that holds this object. */
    load(url: string): VynWindow;
    maximize(): VynWindow;
    minimize(): VynWindow;
    /** Prints the page after the print dialog (without one: on the default printer). */
    print(options?: VynPrintOptions): VynPrintResult;
    /** Writes the page as a PDF document; the record of `Vyn.io.writeFile`. */
    printToPdf(options: VynPdfOptions): VynWriteResult;
    resetState(): VynWindow;
    setDimensions(w: number, h: number): VynWindow;
    setDimensions(size: VynSizeInput): VynWindow;
    setGeometry(x: number, y: number, w: number, h: number): VynWindow;
    setGeometry(geometry: VynGeometryInput): VynWindow;
    setIcon(iconPath: string): VynWindow;
    setManagedCloseEvent(managedCloseEvent: boolean): VynWindow;
    setPosition(x: number, y: number): VynWindow;
    setPosition(position: VynPosition): VynWindow;
    /** Absent or "": the normal state. */
    setState(state?: VynAnyCase<VynWindowState>): VynWindow;
    setTitle(title?: string): VynWindow;
    /** A shown window is hidden by a change of type: show it again. */
    setType(type?: VynAnyCase<VynWindowType>): VynWindow;
    show(): VynWindow;

    /** A close was refused because the page manages closing. */
    readonly closing: VynSignal<[]>;
    /** Files were dropped on the window: their paths, and where in the page (as clientX, clientY). */
    readonly filesDropped: VynSignal<[string[], number, number]>;
}

/** The web view of a window. */
interface VynWebView extends QtObject {
    /** The address of the document that the main frame shows. */
    readonly url: string;
    objectName: string;
    /** A relative URL is resolved against the URL of the page that holds this object. */
    load(url: string): VynWebView;
    eval(script: string): any;
    /** Hooks a new frame so that its documents of trusted origins get `Vyn` (the runtime does). */
    frameCreated(frame: unknown): void;
}

/** A window's native menu bar. */
interface VynMenuBar extends QtObject {
    objectName: string;
    addAction(title: string): VynAction;
    addMenu(title: string): VynMenu;
    clear(): void;
    /** Re-emits a chosen action through `triggered`; the runtime calls it itself. */
    onTriggered(action: VynAction): void;

    /** The action that the user chose, on the bar or in any menu below it. */
    readonly triggered: VynSignal<[VynAction]>;
}

/** A menu or submenu. */
interface VynMenu extends QtObject {
    readonly title: string;
    objectName: string;
    addAction(text: string): VynAction;
    /** `shortcut`: a standard key number, e.g. 3 Open, 4 Close, 5 Save, 6 New, 65 Quit. */
    addAction(text: string, shortcut: VynStandardKey): VynAction;
    /** `keySequence`: portable text such as "Ctrl+Shift+N". */
    addAction(text: string, keySequence: string): VynAction;
    addMenu(text: string): VynMenu;
    addSeparator(): VynAction;
    clear(): void;
}

/** A menu action: an entry, a separator or a submenu's entry. */
interface VynAction extends QtObject {
    /** The action's name, the same in every document: dispatch on it. */
    objectName: string;
    /** The key sequence in portable text, such as "Ctrl+O"; "" for none. */
    readonly shortcut: string;
    text: string;
    enabled: boolean;
    checkable: boolean;
    checked: boolean;
    visible: boolean;
    toolTip: string;
    trigger(): void;
    toggle(): void;
    setEnabled(enabled: boolean): void;
    setChecked(checked: boolean): void;
    setVisible(visible: boolean): void;
    readonly triggered: VynSignal<[boolean]>;
    readonly toggled: VynSignal<[boolean]>;
}

/** Present in documents of trusted origins only: check `typeof Vyn` in code that runs elsewhere. */
declare const Vyn: VynApi;

interface Window {
    readonly Vyn: VynApi;
}
