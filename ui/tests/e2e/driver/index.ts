// The flow layer: `test` hands every flow a Driver `d` for the engine this run uses (ZELTO_E2E_ENGINE, set by the
// config). A `*.flow.ts` file is picked up by both configs: Chromium (playwright.config.ts) and the desktop app
// (desktop.config.ts). See ../README.md.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, isAbsolute, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test as base, expect, type TestInfo } from '@playwright/test';
import type { BaseDriver } from './base';
import { ChromiumDriver } from './chromium';
import { startApp, startWorld, type DesktopDriver, type DesktopWorld } from './desktop';
import type { Driver, Engine } from './types';

export { expect };
export type { Driver, Engine, FileInput, Saved, Target } from './types';

export const engine: Engine = process.env.ZELTO_E2E_ENGINE === 'webkitgtk' ? 'webkitgtk' : 'chromium';
/** A time limit sized for Chromium, stretched for the desktop engine (heavy work runs about 3× slower there). */
export const scaled = (ms: number) => (engine === 'webkitgtk' ? ms * 3 : ms);

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../../../..');
/** Failure evidence: beside the run's report when one is named, else under the repository's build folder. */
const artifacts = process.env.ZELTO_E2E_REPORT ? join(dirname(resolve(process.env.ZELTO_E2E_REPORT)), 'e2e-failures') : join(repo, 'build/e2e-failures');
/** Screenshots a flow takes on purpose, to look at. */
const shots = process.env.ZELTO_E2E_SHOTS ?? '/tmp/zelto-shots';

const slug = (info: TestInfo) => info.titlePath.slice(1).join(' - ').replace(/[^\w.-]+/g, '_').slice(0, 150);

export function shotPath(name: string): string {
  if (isAbsolute(name)) return name;
  const dir = join(shots, engine);
  mkdirSync(dir, { recursive: true });
  return join(dir, name.endsWith('.png') ? name : `${name}.png`);
}

/** After a flow: fail on console errors it did not expect; when it failed, keep a screenshot and the console. */
export async function finishFlow(driver: BaseDriver, info: TestInfo) {
  const failed = info.status !== info.expectedStatus;
  const unexpected = driver.unexpectedConsoleErrors();
  if (failed || unexpected.length > 0) {
    const dir = join(artifacts, engine, slug(info));
    mkdirSync(dir, { recursive: true });
    writeFileSync(join(dir, 'console.log'), driver.consoleLines().join('\n') + '\n');
    try {
      writeFileSync(join(dir, 'screenshot.png'), await driver.screenshot(join(dir, 'screenshot.png')));
    } catch (error) {
      writeFileSync(join(dir, 'screenshot-error.txt'), String(error));
    }
    info.annotations.push({ type: 'evidence', description: dir });
  }
  if (!failed && unexpected.length > 0) throw new Error(`Console errors on the page:\n${unexpected.join('\n')}`);
}

/** Playwright's page behind a Chromium driver, for the few Chromium-only steps (init scripts); undefined elsewhere. */
export const chromiumPage = (d: Driver) => (d instanceof ChromiumDriver ? d.page : undefined);

type Flow = { d: Driver };

const chromium = base.extend<Flow>({
  d: async ({ page }, use, info) => {
    const driver = new ChromiumDriver(page, shotPath);
    await use(driver);
    await finishFlow(driver, info);
  },
});

/** Flows one app serves before a fresh one starts: bounds what a long-lived web process gathers. */
const FLOWS_PER_APP = 40;

/** The worker's app, handed from flow to flow; a flow that failed leaves it to be replaced. */
interface DesktopApp {
  driver?: DesktopDriver;
  flows: number;
}

const desktop = base.extend<Flow, { desktopWorld: DesktopWorld; desktopApp: DesktopApp }>({
  desktopWorld: [
    async ({}, use) => {
      const world = await startWorld();
      await use(world);
      await world.stop();
    },
    { scope: 'worker', timeout: 120_000 },
  ],
  desktopApp: [
    // Depends on the world so that the app ends before its display and bus do.
    async ({ desktopWorld }, use) => {
      void desktopWorld;
      const app: DesktopApp = { flows: 0 };
      await use(app);
      await app.driver?.quit();
    },
    { scope: 'worker' },
  ],
  d: async ({ desktopWorld, desktopApp }, use, info) => {
    const started = Date.now();
    let driver = desktopApp.driver;
    desktopApp.driver = undefined;
    if (driver && desktopApp.flows < FLOWS_PER_APP) {
      // An app that cannot be readied is replaced rather than trusted.
      await driver.reset().catch(async (error) => {
        info.annotations.push({ type: 'app replaced', description: String(error) });
        await driver!.quit();
        driver = undefined;
      });
    } else if (driver) {
      await driver.quit();
      driver = undefined;
    }
    if (!driver) {
      driver = await startApp(desktopWorld, shotPath);
      desktopApp.flows = 0;
    }
    info.annotations.push({ type: 'app ready', description: `${Date.now() - started} ms` });
    let passed = false;
    try {
      await use(driver);
      await finishFlow(driver, info);
      passed = info.status === info.expectedStatus;
    } finally {
      if (passed) {
        desktopApp.driver = driver;
        desktopApp.flows += 1;
      } else {
        await driver.quit();
      }
    }
  },
});

/** `test('…', async ({ d }) => { … })`: one flow, run by whichever engine this run drives. */
export const test = (engine === 'webkitgtk' ? desktop : chromium) as typeof chromium;
