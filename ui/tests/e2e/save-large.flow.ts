import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { engine, expect, test } from './driver';

test.skip(engine !== 'webkitgtk', 'Desktop only: results are written by the host');

const GB = 1024 ** 3;

/** Processes of the running app (host, web, network), found by the HOME they were started with. */
function appProcesses(home: string): number[] {
  const pids: number[] = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const env = readFileSync(`/proc/${name}/environ`, 'latin1').split('\0');
      if (env.includes(`HOME=${home}`) && !readFileSync(`/proc/${name}/comm`, 'utf8').startsWith('WebKitWebDriver')) pids.push(Number(name));
    } catch {
      // gone, or not ours to read
    }
  }
  return pids;
}

function rssOf(pid: number): number {
  try {
    const match = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
    return match ? Number(match[1]) * 1024 : 0;
  } catch {
    return 0;
  }
}

function rssBytes(pids: number[]): number {
  let total = 0;
  for (const pid of pids) {
    try {
      const match = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (match) total += Number(match[1]) * 1024;
    } catch {
      // ended
    }
  }
  return total;
}

type Host = { __ZELTO_HOST__: { invoke(command: string, args?: object): Promise<string> }; zeltoResult?: Blob };

// WebKit keeps a Blob's bytes in its web process and, once the Blob is read, again in its network process, so a
// 1 GB result held by the page costs about 2 GB whatever carries it. What the saving path itself controls is the
// host: it writes each piece as it arrives and must stay flat.
test('a 1 GB result is saved through the host in pieces with bounded memory and no partial file', async ({ d }) => {
  test.setTimeout(300_000);
  await d.open('/web/');
  const downloads = await d.evaluate(() => (window as unknown as Host).__ZELTO_HOST__.invoke('get_default_download_dir'));
  const pids = appProcesses(dirname(downloads));
  expect(pids.length).toBeGreaterThan(1);
  await d.evaluate(() => {
    const piece = new Uint8Array(32 * 1024 * 1024);
    for (let i = 0; i < piece.length; i += 4096) piece[i] = 7;
    (window as unknown as Host).zeltoResult = new Blob(Array.from({ length: 32 }, () => piece), { type: 'video/mp4' });
  });
  await new Promise((r) => setTimeout(r, 2000));
  const host = pids.filter((p) => readFileSync(`/proc/${p}/comm`, 'utf8').startsWith('zelto-'));
  expect(host.length).toBe(1);
  const holding = rssBytes(pids);
  const hostIdle = rssBytes(host);
  let peak = holding;
  let hostPeak = hostIdle;
  let breakdown = '';
  const sampler = setInterval(() => {
    hostPeak = Math.max(hostPeak, rssBytes(host));
    const now = rssBytes(pids);
    if (now > peak) {
      peak = now;
      breakdown = pids.map((p) => `${readFileSync(`/proc/${p}/comm`, 'utf8').trim()} ${(rssOf(p) / 1024 ** 2).toFixed(0)} MB`).join(', ');
    }
  }, 50);
  let path: string;
  try {
    // Posted as the shell's delivery posts results: ArrayBuffer pieces of 32 MB, one after the other.
    path = await d.evaluate(async () => {
      const w = window as unknown as Host;
      const result = w.zeltoResult!;
      const token = await w.__ZELTO_HOST__.invoke('save_begin', { dirPath: '', fileName: 'video-grande.mp4' });
      const piece = 32 * 1024 * 1024;
      let answer: { path?: string } = {};
      for (let offset = 0; offset < result.size; offset += piece) {
        const last = offset + piece >= result.size;
        const body = await result.slice(offset, offset + piece).arrayBuffer();
        const response = await fetch(`/.zelto-save/${token}?offset=${offset}${last ? '&last=1' : ''}`, { method: 'POST', body });
        answer = await response.json();
      }
      return answer.path ?? '';
    });
  } finally {
    clearInterval(sampler);
  }
  expect(path).toBe(join(downloads, 'video-grande.mp4'));
  expect(statSync(path).size).toBe(GB);
  const mb = (bytes: number) => `${(bytes / 1024 ** 2).toFixed(0)} MB`;
  console.log(`saving 1 GB added ${mb(peak - holding)} to the app, ${mb(hostPeak - hostIdle)} to the host (peak: ${breakdown})`);
  expect(hostPeak - hostIdle).toBeLessThan(0.25 * GB);
  expect(readdirSync(downloads).filter((n) => n.startsWith('.'))).toEqual([]);
});
