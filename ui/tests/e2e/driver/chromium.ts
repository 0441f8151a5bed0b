import { readFile } from 'node:fs/promises';
import type { Download, ElementHandle, Page } from '@playwright/test';
import { BaseDriver, wireFile } from './base';
import { pageCall, toWire } from './page-script';
import type { FileInput, Point, Query, Saved } from './types';

const KEY_NAMES = new Set(['Escape', 'Enter', 'Tab', 'Backspace', 'ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'Space']);

/** The driver in Chromium through Playwright: real mouse and keyboard, browser downloads. */
export class ChromiumDriver extends BaseDriver {
  readonly engine = 'chromium' as const;
  private readonly downloads: Download[] = [];
  private readonly read = new Map<Download, Promise<Saved>>();
  private readonly lines: string[] = [];
  private readonly errors: string[] = [];

  constructor(
    readonly page: Page,
    private readonly shots: (name: string) => string,
  ) {
    super();
    page.on('download', (d) => this.downloads.push(d));
    page.on('console', (m) => {
      const line = `[${m.type()}] ${m.text()}`;
      this.lines.push(line);
      if (m.type() === 'error') this.errors.push(line);
    });
    page.on('pageerror', (e) => {
      const line = `[pageerror] ${e.message}`;
      this.lines.push(line);
      this.errors.push(line);
    });
  }

  run<T>(expression: string): Promise<T> {
    return this.page.evaluate(expression) as Promise<T>;
  }
  async open(path: string) {
    await this.page.goto(path);
    await this.installRecorder();
  }
  async reload() {
    await this.page.reload();
    await this.installRecorder();
  }
  async path() {
    const url = new URL(this.page.url());
    return url.pathname + url.search + url.hash;
  }

  private async handle(q: Query, timeout: number, visible = true): Promise<ElementHandle<HTMLElement>> {
    await this.present(q, timeout, visible);
    const element = (await this.page.evaluateHandle(pageCall('return first(args);', toWire(q)))).asElement();
    if (!element) throw new Error(`${this.describe(q)} went away`);
    return element as ElementHandle<HTMLElement>;
  }

  async clickElement(q: Query, timeout: number) {
    await (await this.handle(q, timeout)).click({ timeout });
  }
  async fillElement(q: Query, value: string, timeout: number) {
    await (await this.handle(q, timeout)).fill(value, { timeout });
  }
  async checkElement(q: Query, on: boolean, timeout: number) {
    await (await this.handle(q, timeout)).setChecked(on, { timeout });
  }
  async setFilesElement(q: Query, files: FileInput[], timeout: number) {
    const payload = files.map((f) => {
      if (typeof f === 'string') return f;
      const w = wireFile(f);
      return { name: w.name, mimeType: w.type || 'application/octet-stream', buffer: Buffer.from(w.b64, 'base64') };
    });
    await (await this.handle(q, timeout, false)).setInputFiles(payload as string[], { timeout });
  }

  async drag(from: Point, to: Point, options: { steps?: number } = {}) {
    await this.page.mouse.move(from.x, from.y);
    await this.page.mouse.down();
    await this.page.mouse.move(to.x, to.y, { steps: options.steps ?? 5 });
    await this.page.mouse.up();
  }
  async clickAt(point: Point) {
    await this.page.mouse.click(point.x, point.y);
  }
  async dropFromOutside(file: string, at: Point) {
    await this.call(
      `const el = document.elementFromPoint(args.at.x, args.at.y) || document.body;
       const dt = new DataTransfer(); for (const f of toFiles([args.file])) dt.items.add(f);
       for (const type of ['dragenter', 'dragover', 'drop'])
         el.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, composed: true, dataTransfer: dt, clientX: args.at.x, clientY: args.at.y }));`,
      { file: wireFile(file), at },
    );
  }
  /** A key the desktop driver knows by name (with "Shift+" before it or not) is pressed; anything else is typed as text, as there. */
  async press(key: string) {
    if (KEY_NAMES.has(key.replace(/^Shift\+/, ''))) await this.page.keyboard.press(key);
    else await this.page.keyboard.type(key);
  }

  async saved(): Promise<Saved[]> {
    // Each download is read once, when finished, and kept: the artifact file may go with its context.
    return Promise.all(this.downloads.map((d) => {
      let read = this.read.get(d);
      if (!read) {
        read = d.path().then(async (path) => ({ name: d.suggestedFilename(), bytes: await readFile(path) }));
        this.read.set(d, read);
      }
      return read;
    }));
  }
  async screenshot(name: string) {
    return this.page.screenshot({ path: this.shots(name) });
  }
  consoleLines() {
    return [...this.lines];
  }
  consoleErrors() {
    return [...this.errors];
  }
}
