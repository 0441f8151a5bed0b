// The driver in the desktop app: WebKitWebDriver starts the automation test build of the real app and drives its
// window over the W3C WebDriver protocol (a small fetch-based client). Each run has its own Xvfb display and D-Bus
// bus and one app process with its own HOME, XDG folders and runtime folder, so results land in that HOME's Downloads
// folder and nothing leaks into a running app. The app is handed from flow to flow as a new one would be: the page
// left, its storage cleared, Downloads emptied (starting an app and its web process costs seconds each time).
import { spawn, type ChildProcess } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { BaseDriver, wireFile } from './base';
import { pageCall, toWire } from './page-script';
import type { FileInput, Point, Query, Saved } from './types';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../../../..');
export const APP = resolve(process.env.ZELTO_E2E_APP ?? join(repo, 'build/host/tests/zelto-automation-host'));
const DRAG_SOURCE = resolve(process.env.ZELTO_E2E_DRAG_SOURCE ?? join(dirname(APP), 'zelto-drag-source'));
const ORIGIN = 'zelto://app';

function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address() as { port: number };
      server.close(() => done(port));
    });
  });
}

/** Starts a process and resolves with the first line of output that `pick` accepts. */
function startWith(command: string, args: string[], pick: (line: string) => string | undefined, options: { env?: NodeJS.ProcessEnv; fd?: number } = {}) {
  const stdio: ('ignore' | 'pipe')[] = ['ignore', 'pipe', 'pipe'];
  if (options.fd === 3) stdio.push('pipe');
  const child = spawn(command, args, { env: options.env ?? process.env, stdio });
  const stream = options.fd === 3 ? (child.stdio[3] as NodeJS.ReadableStream) : child.stdout!;
  return new Promise<{ child: ChildProcess; value: string }>((done, fail) => {
    let text = '';
    const timer = setTimeout(() => fail(new Error(`${command} did not start: ${text}`)), 20_000);
    stream.on('data', (chunk: Buffer) => {
      text += chunk.toString();
      for (const line of text.split('\n')) {
        const value = pick(line.trim());
        if (value !== undefined) {
          clearTimeout(timer);
          done({ child, value });
          return;
        }
      }
    });
    child.once('exit', (code) => fail(new Error(`${command} exited with ${code}: ${text}`)));
  });
}

export interface DesktopWorld {
  root: string;
  display: string;
  bus: string;
  stop(): Promise<void>;
}

/** One Xvfb display and one session bus for a worker's flows. */
export async function startWorld(): Promise<DesktopWorld> {
  if (!existsSync(APP)) throw new Error(`No automation app at ${APP}: build the host target zelto-automation-host (or set ZELTO_E2E_APP).`);
  const root = mkdtempSync(join(tmpdir(), 'zelto-desktop-'));
  const xvfb = await startWith('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], (l) => (/^\d+$/.test(l) ? l : undefined), { fd: 3 });
  const bus = await startWith('dbus-daemon', ['--session', '--nofork', '--print-address=1', `--address=unix:path=${join(root, 'bus')}`], (l) => (l.startsWith('unix:') ? l : undefined));
  return {
    root,
    display: `:${xvfb.value}`,
    bus: bus.value,
    async stop() {
      const children = [bus.child, xvfb.child];
      const exited = children.map((child) => new Promise((r) => (child.exitCode !== null ? r(null) : child.once('exit', r))));
      for (const child of children) child.kill('SIGTERM');
      await Promise.race([Promise.all(exited), new Promise((r) => setTimeout(r, 5000))]);
      // An app process still closing may write into its folders meanwhile; a folder left in /tmp is no failure.
      try {
        rmSync(root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
      } catch (error) {
        console.warn(`Could not remove ${root}: ${(error as Error).message}`);
      }
    },
  };
}

class WebDriverError extends Error {
  constructor(
    readonly code: string,
    message: string,
  ) {
    super(`${code}: ${message}`);
  }
}

const SHIFT = '\uE008';
const KEYS: Record<string, string> = { Escape: '\uE00C', Enter: '\uE007', Tab: '\uE004', Backspace: '\uE003', ArrowDown: '\uE015', ArrowUp: '\uE013', ArrowLeft: '\uE012', ArrowRight: '\uE014', Space: ' ' };

export class DesktopDriver extends BaseDriver {
  readonly engine = 'webkitgtk' as const;
  private session = '';

  constructor(
    private readonly endpoint: string,
    private readonly driver: ChildProcess,
    private readonly lines: string[],
    readonly home: string,
    private readonly display: string,
    private readonly shots: (name: string) => string,
  ) {
    super();
  }

  async request<T>(method: string, path: string, body?: unknown): Promise<T> {
    const url = `${this.endpoint}${path.startsWith('/session') || path === '/status' ? '' : `/session/${this.session}`}${path}`;
    const response = await fetch(url, { method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body) });
    const json = (await response.json()) as { value: T & { error?: string; message?: string } };
    if (!response.ok) throw new WebDriverError(json.value.error ?? String(response.status), json.value.message ?? '');
    return json.value;
  }

  async start(app: string) {
    const created = await this.request<{ sessionId: string }>('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: app, args: [] } } },
    });
    this.session = created.sessionId;
    await this.request('POST', '/timeouts', { script: 600_000, pageLoad: 60_000, implicit: 0 });
  }

  async quit() {
    try {
      if (this.session) await this.request('DELETE', '');
    } catch {
      // the app may already be gone
    }
    this.driver.kill('SIGTERM');
    await new Promise((r) => setTimeout(r, 200));
  }

  /**
   * Readies the app for the next flow as a fresh one would be: the current page is left (its workers and jobs end),
   * what the origin stored is cleared, Downloads is emptied and the console and the flow's expectations are forgotten.
   */
  async reset() {
    // A page of the origin that runs no code of ours, so nothing writes to storage while it is cleared.
    await this.request('POST', '/url', { url: `${ORIGIN}/favicon.svg` });
    await this.run(`(async () => {
      localStorage.clear();
      sessionStorage.clear();
      const names = (await indexedDB.databases()).map((db) => db.name);
      await Promise.all(names.map((name) => new Promise((done, fail) => {
        const request = indexedDB.deleteDatabase(name);
        request.onsuccess = () => done(true);
        request.onerror = request.onblocked = () => fail(new Error('could not delete the database ' + name));
      })));
      return true;
    })()`);
    const downloads = join(this.home, 'Downloads');
    rmSync(downloads, { recursive: true, force: true });
    mkdirSync(downloads);
    this.lines.length = 0;
    this.forgetFlow();
  }

  async run<T>(expression: string): Promise<T> {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => ${expression}).then(
        (v) => done({ ok: true, v: v === undefined ? null : v }),
        (e) => done({ ok: false, e: String(e) + (e && e.stack ? '\\n' + e.stack : '') }));`;
    const result = await this.request<{ ok: boolean; v: T; e: string }>('POST', '/execute/async', { script, args: [] });
    if (!result.ok) throw new Error(`page script failed: ${result.e}`);
    return result.v;
  }

  async open(path: string) {
    await this.request('POST', '/url', { url: ORIGIN + path });
    await this.installRecorder();
  }
  async reload() {
    await this.request('POST', '/refresh', {});
    await this.installRecorder();
  }
  async path() {
    const url = await this.request<string>('GET', '/url');
    return url.startsWith(ORIGIN) ? url.slice(ORIGIN.length) : url;
  }

  private pointer(actions: unknown[]) {
    return this.request('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  }

  /**
   * Clicks where the element is drawn. The driver's own element click refuses elements under CSS zoom (its hit test
   * uses unzoomed rectangles), so the page picks the point — the element's drawn centre, scrolled to the middle of
   * the view so the sticky header cannot cover it — and checks that a hit test there reaches the element; a pointer
   * click follows once that point has stopped moving. An element the hit test does not reach there (covered) is
   * clicked through the DOM.
   */
  async clickElement(q: Query, timeout: number) {
    await this.present(q, timeout);
    const locate = () => this.call<Point | null>(
      `const el = first(args);
       el.scrollIntoView({ block: 'center', inline: 'center' });
       const r = clientBox(el);
       const x = Math.round(r.x + r.width / 2), y = Math.round(r.y + r.height / 2);
       return holds(el, deepAt(x, y)) ? { x, y } : null;`,
      toWire(q),
    );
    // An opening animation or a closing overlay may cover it for a moment, and a layout change (a zoom just set)
    // may still move it: the point is taken once two looks a moment apart agree.
    let previous: Point | null = null;
    const settled = async () => {
      const seen = await locate();
      const same = seen && previous && seen.x === previous.x && seen.y === previous.y ? seen : null;
      previous = seen;
      return same;
    };
    const point = await this.waitFor(settled, Boolean, { timeout: 2000 }).catch(() => previous);
    if (point) await this.pointer([{ type: 'pointerMove', x: point.x, y: point.y, origin: 'viewport', duration: 0 }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
    else await this.call('first(args).click();', toWire(q));
  }

  async fillElement(q: Query, value: string, timeout: number) {
    await this.present(q, timeout);
    await this.call('setValue(first(args.q), args.value);', { q: toWire(q), value });
  }

  async checkElement(q: Query, on: boolean, timeout: number) {
    await this.present(q, timeout);
    if ((await this.call<boolean>('return !!first(args).checked;', toWire(q))) !== on) await this.clickElement(q, timeout);
  }

  async setFilesElement(q: Query, files: FileInput[], timeout: number) {
    await this.present(q, timeout, false);
    if (files.length > 0 && files.every((f) => typeof f === 'string') && (await this.sendPaths(q, files as string[]))) return;
    // Handed over in the page as real File objects, built from the bytes.
    await this.call(
      `const el = first(args.q); const dt = new DataTransfer(); for (const f of toFiles(args.files)) dt.items.add(f);
       el.files = dt.files; el.dispatchEvent(new Event('input', { bubbles: true })); el.dispatchEvent(new Event('change', { bubbles: true }));`,
      { q: toWire(q), files: files.map(wireFile) },
    );
  }

  /**
   * Paths go through the driver's own file upload (element send keys with the local paths: the driver and the app
   * share this machine), so the page gets disk-backed files of any size. WebKit's automation refuses files that do
   * not fit an input's `accept` list and reports no error, so the result is checked; false when the files did not
   * arrive, and the caller hands them over as bytes instead.
   */
  private async sendPaths(q: Query, paths: string[]): Promise<boolean> {
    // Some inputs cannot travel back as an element reference (the script fails): bytes then.
    const found = await this.run<{ el: unknown } | null>(pageCall('const el = first(args); return el ? { el } : null;', toWire(q))).catch(() => null);
    const element = found?.el as Record<string, string> | undefined;
    const id = element && Object.values(element)[0];
    if (!id) return false;
    // The names are taken at the change event, before the page's own handler runs (it may clear the input).
    await this.call(
      `window.__zeltoPicked = [];
       // change does not leave a shadow root: listen on the input's own root.
       const root = first(args).getRootNode();
       const take = (e) => {
         const input = e.composedPath()[0];
         if (!(input instanceof HTMLInputElement) || input.type !== 'file') return;
         window.__zeltoPicked = [...input.files].map((f) => f.name);
         root.removeEventListener('change', take, true);
       };
       root.addEventListener('change', take, true);`,
      toWire(q),
    );
    await this.request('POST', `/element/${id}/value`, { text: paths.map((p) => resolve(p)).join('\n') });
    const names = paths.map((p) => basename(p));
    // Kept on the window: a view may replace its input once it has taken the files.
    const arrived = () => this.call<string[]>('return window.__zeltoPicked ?? [];', toWire(q));
    return this.waitFor(arrived, (got) => names.every((n) => got.includes(n)), { timeout: 3000 }).then(() => true, () => false);
  }

  async drag(from: Point, to: Point, options: { steps?: number } = {}) {
    const steps = options.steps ?? 5;
    const moves = Array.from({ length: steps }, (_, i) => ({
      type: 'pointerMove', origin: 'viewport', duration: 20,
      x: Math.round(from.x + ((to.x - from.x) * (i + 1)) / steps), y: Math.round(from.y + ((to.y - from.y) * (i + 1)) / steps),
    }));
    await this.pointer([{ type: 'pointerMove', x: Math.round(from.x), y: Math.round(from.y), origin: 'viewport', duration: 0 }, { type: 'pointerDown', button: 0 }, ...moves, { type: 'pointerUp', button: 0 }]);
  }
  async clickAt(point: Point) {
    await this.pointer([{ type: 'pointerMove', x: Math.round(point.x), y: Math.round(point.y), origin: 'viewport', duration: 0 }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
  }
  /**
   * A real drag between two X windows: a small GTK window offering the file (the host tests' drag source) and the
   * app's window at the screen's origin, the pointer moved by xdotool.
   */
  async dropFromOutside(file: string, at: Point) {
    const env = { ...process.env, DISPLAY: this.display };
    const source = spawn(DRAG_SOURCE, [resolve(file), '1380', '860'], { env, stdio: ['ignore', 'pipe', 'ignore'] });
    try {
      await new Promise<void>((done, fail) => {
        const timer = setTimeout(() => fail(new Error('drag source did not start')), 20_000);
        source.stdout!.on('data', (chunk: Buffer) => chunk.toString().includes('READY') && (clearTimeout(timer), done()));
      });
      await new Promise((r) => setTimeout(r, 300));
      const x = Math.round(at.x), y = Math.round(at.y);
      const steps = ['mousemove', '1480', '920', 'sleep', '0.2', 'mousedown', '1', 'sleep', '0.2', 'mousemove', '1470', '910', 'sleep', '0.1',
        'mousemove', String(Math.round((1470 + x) / 2)), String(Math.round((910 + y) / 2)), 'sleep', '0.1',
        'mousemove', String(x + 10), String(y + 10), 'sleep', '0.1', 'mousemove', String(x), String(y), 'sleep', '0.3', 'mouseup', '1'];
      await new Promise<void>((done, fail) => {
        const xdo = spawn('xdotool', steps, { env, stdio: 'ignore' });
        xdo.once('exit', (code) => (code === 0 ? done() : fail(new Error(`xdotool exited with ${code}`))));
      });
      // The window that takes the drop asks the source for the data afterwards: keep the source a moment.
      await new Promise((r) => setTimeout(r, 1000));
    } finally {
      source.kill('SIGTERM');
    }
  }
  async press(key: string) {
    const shifted = key.startsWith('Shift+') && KEYS[key.slice(6)];
    if (shifted) {
      await this.request('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
        { type: 'keyDown', value: SHIFT }, { type: 'keyDown', value: shifted }, { type: 'keyUp', value: shifted }, { type: 'keyUp', value: SHIFT }] }] });
      return;
    }
    const value = KEYS[key] ?? key;
    const keys = [...value].flatMap((k) => [{ type: 'keyDown', value: k }, { type: 'keyUp', value: k }]);
    await this.request('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: keys }] });
  }

  /** Files in the app's Downloads folder, oldest first, once their size has settled. */
  async saved(): Promise<Saved[]> {
    const folder = join(this.home, 'Downloads');
    const list = () =>
      existsSync(folder)
        ? readdirSync(folder).filter((n) => !n.endsWith('.wkdownload') && !n.startsWith('.')).map((name) => ({ name, ...statSync(join(folder, name)) }))
        : [];
    const before = list();
    await new Promise((r) => setTimeout(r, 150));
    const after = list().filter((f) => before.some((b) => b.name === f.name && b.size === f.size));
    after.sort((a, b) => a.birthtimeMs - b.birthtimeMs || a.mtimeMs - b.mtimeMs || a.name.localeCompare(b.name));
    return after.map((f) => ({ name: f.name, bytes: readFileSync(join(folder, f.name)) }));
  }

  async screenshot(name: string) {
    // Two frames first: a snapshot taken right after a change can show the frame before it.
    await this.run('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))').catch(() => undefined);
    const png = Buffer.from(await this.request<string>('GET', '/screenshot'), 'base64');
    writeFileSync(this.shots(name), png);
    return png;
  }
  consoleLines() {
    return [...this.lines];
  }
  consoleErrors() {
    // WebKit writes "<url>:<line>:<column>: CONSOLE <source> ERROR <message>" (the source may be missing).
    return this.lines.filter((l) => /(^|: )CONSOLE (\w+ )?ERROR /.test(l));
  }
}

/** A fresh app for one flow: its own HOME and XDG folders, started by its own WebKitWebDriver. */
export async function startApp(world: DesktopWorld, shots: (name: string) => string): Promise<DesktopDriver> {
  const base = mkdtempSync(join(world.root, 'flow-'));
  const dirs = Object.fromEntries(['home', 'config', 'data', 'cache', 'run'].map((n) => [n, join(base, n)]));
  for (const dir of Object.values(dirs)) mkdirSync(dir, { recursive: true });
  chmodSync(dirs.run, 0o700);
  const env = {
    ...process.env,
    HOME: dirs.home, XDG_CONFIG_HOME: dirs.config, XDG_DATA_HOME: dirs.data, XDG_CACHE_HOME: dirs.cache, XDG_RUNTIME_DIR: dirs.run,
    DISPLAY: world.display, DBUS_SESSION_BUS_ADDRESS: world.bus, GDK_BACKEND: 'x11', NO_AT_BRIDGE: '1', LANG: 'C.UTF-8',
  };
  const port = await freePort();
  const lines: string[] = [];
  const child = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let partial = '';
  const take = (chunk: Buffer) => {
    const parts = (partial + chunk.toString()).split('\n');
    partial = parts.pop() ?? '';
    lines.push(...parts.filter((l) => l.trim() !== ''));
  };
  child.stdout!.on('data', take);
  child.stderr!.on('data', take);
  const driver = new DesktopDriver(`http://127.0.0.1:${port}`, child, lines, dirs.home, world.display, shots);
  const end = Date.now() + 20_000;
  for (;;) {
    try {
      await driver.request('GET', '/status');
      break;
    } catch (error) {
      if (Date.now() > end) throw new Error(`WebKitWebDriver did not answer: ${(error as Error).message}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  await driver.start(APP);
  return driver;
}
