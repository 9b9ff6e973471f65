// What the reference's examples leave to the application around them: its own functions and data.
declare function openDocument(file: string): void;
declare function openFile(): void;
declare function saveFile(): void;
declare function hasUnsavedWork(): boolean;
declare function showSyncLog(): void;
declare function addPicture(file: string): void;
declare const answer: unknown;
declare const text: string;
declare function setUp(): void;
declare function save(): boolean;
declare function showNote(id: number): void;
declare const list: HTMLElement;
declare function deleteNote(target: EventTarget | null): void;
declare let notes: unknown[];
declare function show(value: string): void;
