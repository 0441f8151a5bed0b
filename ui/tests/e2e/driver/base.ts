import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { pageCall, toWire, type WireQuery } from './page-script';
import type { Driver, Engine, FileInput, Point, Query, Saved, Target, TextMatch, WaitOptions } from './types';

/** Default wait for elements and texts: more than Playwright's 5 s, and twice that in the slower desktop engine. */
export const WAIT = process.env.ZELTO_E2E_ENGINE === 'webkitgtk' ? 30_000 : 15_000;

export interface WireFile {
  name: string;
  type: string;
  b64: string;
}

/** Types a browser's file picker gives by extension, for files handed over in the page. */
const TYPES: Record<string, string> = {
  png: 'image/png', jpg: 'image/jpeg', jpeg: 'image/jpeg', gif: 'image/gif', webp: 'image/webp', avif: 'image/avif', bmp: 'image/bmp',
  tif: 'image/tiff', tiff: 'image/tiff', svg: 'image/svg+xml', ico: 'image/vnd.microsoft.icon', pdf: 'application/pdf', txt: 'text/plain',
  csv: 'text/csv', json: 'application/json', xml: 'text/xml', html: 'text/html', md: 'text/markdown', zip: 'application/zip',
  mp3: 'audio/mpeg', wav: 'audio/wav', ogg: 'audio/ogg', flac: 'audio/flac', m4a: 'audio/mp4', mp4: 'video/mp4', webm: 'video/webm',
  mkv: 'video/x-matroska', mov: 'video/quicktime',
};
export const typeOf = (name: string) => TYPES[name.split('.').pop()!.toLowerCase()] ?? '';

export function wireFile(file: FileInput): WireFile {
  if (typeof file === 'string') return { name: basename(file), type: typeOf(file), b64: readFileSync(file).toString('base64') };
  const bytes = typeof file.bytes === 'string' ? Buffer.from(file.bytes, 'utf8') : file.bytes;
  return { name: file.name, type: file.type ?? '', b64: bytes.toString('base64') };
}

const describe = (q: Query): string => {
  const own = q.css ? `css=${q.css}` : q.role ? `role=${q.role}${q.name !== undefined ? `[name=${String(q.name)}]` : ''}` : `text=${String(q.text)}`;
  const nth = q.nth !== undefined ? ` >> nth=${q.nth}` : '';
  return `${q.within ? `${describe(q.within)} >> ` : ''}${own}${nth}`;
};

const same = (actual: string, expected: TextMatch) =>
  expected instanceof RegExp ? expected.test(actual) : actual === expected.replace(/\s+/g, ' ').trim();

/** What differs between engines; everything else is written once on top of `run`. */
export abstract class BaseDriver implements Driver {
  abstract readonly engine: Engine;
  private readonly expected: RegExp[] = [];
  protected recording = false;

  /** Evaluates an expression (usually a promise) in the page and returns its JSON value. */
  abstract run<T>(expression: string): Promise<T>;
  abstract open(path: string): Promise<void>;
  abstract reload(): Promise<void>;
  abstract path(): Promise<string>;
  abstract drag(from: Point, to: Point, options?: { steps?: number }): Promise<void>;
  abstract clickAt(point: Point): Promise<void>;
  abstract press(key: string): Promise<void>;
  abstract dropFromOutside(file: string, at: Point): Promise<void>;
  abstract saved(): Promise<Saved[]>;
  abstract screenshot(name: string): Promise<Buffer>;
  abstract consoleLines(): string[];
  /** Console lines that are errors (uncaught exceptions included). */
  abstract consoleErrors(): string[];
  abstract clickElement(q: Query, timeout: number): Promise<void>;
  abstract fillElement(q: Query, value: string, timeout: number): Promise<void>;
  abstract checkElement(q: Query, on: boolean, timeout: number): Promise<void>;
  abstract setFilesElement(q: Query, files: FileInput[], timeout: number): Promise<void>;

  call<T>(body: string, args: unknown): Promise<T> {
    return this.run<T>(pageCall(body, args));
  }

  css(selector: string): Target {
    return new PageTarget(this, { css: selector });
  }
  role(role: string, name?: TextMatch, options?: { exact?: boolean }): Target {
    return new PageTarget(this, { role, name, exact: options?.exact });
  }
  text(text: TextMatch, options?: { exact?: boolean }): Target {
    return new PageTarget(this, { text, exact: options?.exact });
  }

  evaluate<R, A = undefined>(fn: (arg: A) => R | Promise<R>, arg?: A): Promise<R> {
    return this.run<R>(`(${fn.toString()})(${JSON.stringify(arg ?? null)})`);
  }

  async addScript(source: string): Promise<void> {
    // In a function of its own: the library's top-level names stay out of the expression around it.
    await this.run(`(() => {\n${source}\n;return true; })()`);
  }

  async waitFor<T>(probe: () => Promise<T>, accept: (value: T) => boolean, options: WaitOptions & { message?: string } = {}): Promise<T> {
    const timeout = options.timeout ?? WAIT;
    const end = Date.now() + timeout;
    let last: T | undefined;
    let error: unknown;
    for (;;) {
      try {
        last = await probe();
        error = undefined;
        if (accept(last)) return last;
      } catch (e) {
        error = e; // a page in the middle of navigating: try again
      }
      if (Date.now() > end) {
        const detail = error ? `last error: ${(error as Error).message}` : `last value: ${JSON.stringify(last)}`;
        throw new Error(`Timed out after ${timeout} ms ${options.message ?? 'waiting'}; ${detail}`);
      }
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  async waitSaved(count: number, options: WaitOptions = {}): Promise<Saved[]> {
    const timeout = options.timeout ?? 60_000;
    return this.waitFor(() => this.saved(), (all) => all.length >= count, { timeout, message: `for ${count} saved results` });
  }

  async recordNotifications(): Promise<void> {
    this.recording = true;
    await this.installRecorder();
  }

  protected async installRecorder(): Promise<void> {
    if (!this.recording) return;
    await this.evaluate(() => {
      const w = window as unknown as { __zeltoNotes?: [string, string][] };
      const seen = w.__zeltoNotes ?? [];
      w.__zeltoNotes = seen;
      Object.defineProperty(window, 'showNotification', {
        configurable: true,
        get: () => (title: string, body: string) => seen.push([title, body]),
        set: () => {},
      });
    });
  }

  notifications(): Promise<[string, string][]> {
    return this.evaluate(() => (window as unknown as { __zeltoNotes?: [string, string][] }).__zeltoNotes ?? []);
  }

  /** Forgets what one flow asked of the driver (expected console errors, notification recording). */
  protected forgetFlow(): void {
    this.expected.length = 0;
    this.recording = false;
  }

  expectConsoleErrors(pattern: RegExp): void {
    this.expected.push(pattern);
  }

  unexpectedConsoleErrors(): string[] {
    return this.consoleErrors().filter((line) => !this.expected.some((p) => p.test(line)));
  }

  /** Waits until the first match exists (and is visible unless `hidden` is allowed). */
  async present(q: Query, timeout: number, visible = true): Promise<void> {
    const body = visible ? 'const el = first(args); return !!el && visible(el);' : 'return !!first(args);';
    await this.waitFor(() => this.call<boolean>(body, toWire(q)), Boolean, {
      timeout,
      message: `for ${describe(q)} to be ${visible ? 'visible' : 'attached'}`,
    });
  }

  describe(q: Query): string {
    return describe(q);
  }
}

export class PageTarget implements Target {
  constructor(
    private readonly d: BaseDriver,
    readonly query: Query,
  ) {}

  private get wire(): WireQuery {
    return toWire(this.query);
  }
  private child(q: Query): Target {
    return new PageTarget(this.d, { ...q, within: this.query });
  }

  nth(index: number): Target {
    return new PageTarget(this.d, { ...this.query, nth: index });
  }
  first(): Target {
    return this.nth(0);
  }
  last(): Target {
    return this.nth(-1);
  }
  css(selector: string): Target {
    return this.child({ css: selector });
  }
  role(role: string, name?: TextMatch, options?: { exact?: boolean }): Target {
    return this.child({ role, name, exact: options?.exact });
  }
  text(text: TextMatch, options?: { exact?: boolean }): Target {
    return this.child({ text, exact: options?.exact });
  }

  async click(options: WaitOptions = {}) {
    await this.d.clickElement(this.query, options.timeout ?? WAIT);
  }
  async fill(value: string, options: WaitOptions = {}) {
    await this.d.fillElement(this.query, value, options.timeout ?? WAIT);
  }
  async check(on = true, options: WaitOptions = {}) {
    await this.d.checkElement(this.query, on, options.timeout ?? WAIT);
  }
  async setFiles(files: FileInput[], options: WaitOptions = {}) {
    await this.d.setFilesElement(this.query, files, options.timeout ?? WAIT);
  }
  async drop(files: FileInput[], options: WaitOptions = {}) {
    await this.d.present(this.query, options.timeout ?? WAIT, false);
    await this.d.call('dropOn(first(args.q), args.files);', { q: this.wire, files: files.map(wireFile) });
  }

  count(): Promise<number> {
    return this.d.call('return find(args).length;', this.wire);
  }
  private async firstValue<T>(body: string, extra: unknown, timeout: number | undefined): Promise<T> {
    await this.d.present(this.query, timeout ?? WAIT, false);
    return this.d.call<T>(`const el = first(args.q); ${body}`, { q: this.wire, extra });
  }
  textContent(options: WaitOptions = {}): Promise<string> {
    return this.firstValue('return norm(el.textContent);', null, options.timeout);
  }
  allTexts(): Promise<string[]> {
    return this.d.call('return find(args).map((el) => norm(el.textContent));', this.wire);
  }
  value(options: WaitOptions = {}): Promise<string> {
    return this.firstValue('return el.value;', null, options.timeout);
  }
  attribute(name: string, options: WaitOptions = {}): Promise<string | null> {
    return this.firstValue('return el.getAttribute(args.extra);', name, options.timeout);
  }
  isVisible(): Promise<boolean> {
    return this.d.call('const el = first(args); return !!el && visible(el);', this.wire);
  }
  isEnabled(options: WaitOptions = {}): Promise<boolean> {
    return this.firstValue('return !el.disabled && el.getAttribute("aria-disabled") !== "true";', null, options.timeout);
  }
  box(options: WaitOptions = {}) {
    return this.firstValue<{ x: number; y: number; width: number; height: number }>(
      'return clientBox(el);', null, options.timeout);
  }
  evaluate<R, A = undefined>(fn: (element: HTMLElement, arg: A) => R | Promise<R>, arg?: A, options: WaitOptions = {}): Promise<R> {
    return this.firstValue<R>(`return (${fn.toString()})(el, args.extra);`, arg ?? null, options.timeout);
  }

  async waitText(expected: TextMatch | TextMatch[], options: WaitOptions = {}) {
    const list = Array.isArray(expected);
    await this.d.waitFor(
      () => this.allTexts(),
      (texts) => (list ? texts.length === expected.length && expected.every((e, i) => same(texts[i], e)) : texts.length > 0 && same(texts[0], expected)),
      { timeout: options.timeout, message: `for ${this.d.describe(this.query)} to have text ${list ? JSON.stringify(expected.map(String)) : String(expected)}` },
    );
  }
  async waitCount(count: number, options: WaitOptions = {}) {
    await this.d.waitFor(() => this.count(), (n) => n === count, { timeout: options.timeout, message: `for ${this.d.describe(this.query)} to count ${count}` });
  }
  async waitVisible(options: WaitOptions = {}) {
    await this.d.present(this.query, options.timeout ?? WAIT);
  }
  async waitHidden(options: WaitOptions = {}) {
    await this.d.waitFor(() => this.isVisible(), (v) => !v, { timeout: options.timeout, message: `for ${this.d.describe(this.query)} to be hidden` });
  }
  async waitAttribute(name: string, expected: TextMatch | null, options: WaitOptions = {}) {
    await this.d.waitFor(
      () => this.d.call<string | null>('const el = first(args.q); return el ? el.getAttribute(args.name) : undefined;', { q: this.wire, name }),
      (v) => (expected === null ? v === null : typeof v === 'string' && (expected instanceof RegExp ? expected.test(v) : v === expected)),
      { timeout: options.timeout, message: `for ${this.d.describe(this.query)} to have ${name}=${String(expected)}` },
    );
  }
  async waitValue(expected: TextMatch, options: WaitOptions = {}) {
    await this.d.waitFor(
      () => this.d.call<string | null>('const el = first(args); return el ? el.value : null;', this.wire),
      (v) => typeof v === 'string' && (expected instanceof RegExp ? expected.test(v) : v === expected),
      { timeout: options.timeout, message: `for ${this.d.describe(this.query)} to have value ${String(expected)}` },
    );
  }
  async waitEnabled(enabled = true, options: WaitOptions = {}) {
    await this.d.waitFor(
      () => this.d.call<boolean | null>('const el = first(args); return el ? !el.disabled && el.getAttribute("aria-disabled") !== "true" : null;', this.wire),
      (v) => v === enabled,
      { timeout: options.timeout, message: `for ${this.d.describe(this.query)} to be ${enabled ? 'enabled' : 'disabled'}` },
    );
  }
}
