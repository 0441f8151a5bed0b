/** The engines a flow runs in: Chromium through Playwright, and the desktop app's WebKitGTK through WebDriver. */
export type Engine = 'chromium' | 'webkitgtk';

/** A file handed to a picker or a drop: a path on disk, or a name with its bytes. */
export type FileInput = string | { name: string; bytes: Buffer | string; type?: string };

/** A result the app delivered: a browser download in Chromium, a file in the Downloads folder of the desktop app. */
export interface Saved {
  name: string;
  bytes: Buffer;
}

export type TextMatch = string | RegExp;

/** What a Target finds, resolved in the page on every use (open shadow roots included). */
export interface Query {
  css?: string;
  role?: string;
  name?: TextMatch;
  text?: TextMatch;
  exact?: boolean;
  nth?: number;
  within?: Query;
}

export interface WaitOptions {
  timeout?: number;
}

export interface Point {
  x: number;
  y: number;
}

/** Elements matching a query. Every action waits up to its timeout for the first match to be there and visible. */
export interface Target {
  readonly query: Query;
  nth(index: number): Target;
  first(): Target;
  last(): Target;
  css(selector: string): Target;
  role(role: string, name?: TextMatch, options?: { exact?: boolean }): Target;
  text(text: TextMatch, options?: { exact?: boolean }): Target;

  click(options?: WaitOptions): Promise<void>;
  /** Sets the value of an input, text area, range or colour input, firing input and change. */
  fill(value: string, options?: WaitOptions): Promise<void>;
  /** Ticks or clears a checkbox. */
  check(on?: boolean, options?: WaitOptions): Promise<void>;
  /** Chooses files in an `<input type=file>` (it may be hidden). */
  setFiles(files: FileInput[], options?: WaitOptions): Promise<void>;
  /** Fires dragenter, dragover and drop carrying the files on this element, as a drop from outside would. */
  drop(files: FileInput[], options?: WaitOptions): Promise<void>;

  count(): Promise<number>;
  /** Text of the first match (trimmed, white space collapsed); waits for it to exist. */
  textContent(options?: WaitOptions): Promise<string>;
  /** Texts of all matches, now. */
  allTexts(): Promise<string[]>;
  value(options?: WaitOptions): Promise<string>;
  attribute(name: string, options?: WaitOptions): Promise<string | null>;
  isVisible(): Promise<boolean>;
  isEnabled(options?: WaitOptions): Promise<boolean>;
  /** Rectangle of the first match in viewport pixels, where the pointer (`d.drag`, `d.clickAt`) reaches it. */
  box(options?: WaitOptions): Promise<{ x: number; y: number; width: number; height: number }>;
  /** Runs `fn(element, arg)` in the page on the first match and returns its (JSON) result. */
  evaluate<R, A = undefined>(fn: (element: HTMLElement, arg: A) => R | Promise<R>, arg?: A, options?: WaitOptions): Promise<R>;

  /** Waits until the first match's text is (or, with a RegExp, matches) the expected one; an array checks all matches. */
  waitText(expected: TextMatch | TextMatch[], options?: WaitOptions): Promise<void>;
  waitCount(count: number, options?: WaitOptions): Promise<void>;
  waitVisible(options?: WaitOptions): Promise<void>;
  waitHidden(options?: WaitOptions): Promise<void>;
  waitEnabled(enabled?: boolean, options?: WaitOptions): Promise<void>;
  /** Waits until an attribute of the first match matches (`null`: is absent). */
  waitAttribute(name: string, expected: TextMatch | null, options?: WaitOptions): Promise<void>;
  waitValue(expected: TextMatch, options?: WaitOptions): Promise<void>;
}

export interface Driver {
  readonly engine: Engine;
  /** Opens a path of the built tree: `/web/#/herramienta/hash`, `/herramientas/hash/`, `/convertir/png-a-webp/`. */
  open(path: string): Promise<void>;
  reload(): Promise<void>;
  /** Path, query and hash of the current page, as `open` takes them. */
  path(): Promise<string>;

  css(selector: string): Target;
  role(role: string, name?: TextMatch, options?: { exact?: boolean }): Target;
  text(text: TextMatch, options?: { exact?: boolean }): Target;

  /** Runs `fn(arg)` in the page (awaiting a promise) and returns its JSON result. */
  evaluate<R, A = undefined>(fn: (arg: A) => R | Promise<R>, arg?: A): Promise<R>;
  /** Runs a script's source in the page, as the driver's own scripts run (the page's policy does not apply): a test library such as axe-core. */
  addScript(source: string): Promise<void>;
  /** Polls `probe` until `accept` holds; throws with the last value after the timeout. */
  waitFor<T>(probe: () => Promise<T>, accept: (value: T) => boolean, options?: WaitOptions & { message?: string }): Promise<T>;

  /** Real pointer: press at `from`, move in steps, release at `to` (viewport CSS pixels). */
  drag(from: Point, to: Point, options?: { steps?: number }): Promise<void>;
  /** Real pointer click at a viewport point. */
  clickAt(point: Point): Promise<void>;
  /**
   * A file dragged in from another application and dropped at a viewport point. The desktop app gets a real
   * drag between two windows; Chromium gets the drop events the host's bridge would fire there.
   */
  dropFromOutside(file: string, at: Point): Promise<void>;
  /** Sends keys to the focused element ("Escape", "Enter", "Tab", "Shift+Tab"… or plain text). */
  press(key: string): Promise<void>;

  /** Results delivered since the flow started, oldest first. */
  saved(): Promise<Saved[]>;
  /** Waits until at least `count` results were delivered and returns them all. */
  waitSaved(count: number, options?: WaitOptions): Promise<Saved[]>;

  /** Replaces `showNotification` from now on (including after `open`/`reload`) to record [title, body] pairs. */
  recordNotifications(): Promise<void>;
  notifications(): Promise<[string, string][]>;

  /** Console errors matching this are part of the flow and do not fail it. */
  expectConsoleErrors(pattern: RegExp): void;
  consoleLines(): string[];

  /** PNG of the viewport; saved under the test's output folder with this name, and returned. */
  screenshot(name: string): Promise<Buffer>;
}
