// The desktop app's processes and their memory, for flows that check memory stays flat on large files.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname } from 'node:path';
import type { Driver } from './driver';

type Host = { __ZELTO_HOST__: { invoke(command: string, args?: object): Promise<string> } };

/** Pids of the running app's web processes, found by the HOME the app was started with (its Downloads' parent). */
export async function webProcesses(d: Driver): Promise<number[]> {
  const downloads = await d.evaluate(() => (window as unknown as Host).__ZELTO_HOST__.invoke('get_default_download_dir'));
  const home = dirname(downloads);
  const pids: number[] = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      if (!readFileSync(`/proc/${name}/comm`, 'utf8').startsWith('WebKitWebProces')) continue;
      if (readFileSync(`/proc/${name}/environ`, 'latin1').split('\0').includes(`HOME=${home}`)) pids.push(Number(name));
    } catch {
      // gone, or not ours to read
    }
  }
  return pids;
}

/** Resident memory of these processes together, in bytes. */
export function rssBytes(pids: number[]): number {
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

/** Samples the memory of `pids` every `ms` until stopped; gives the highest figure seen. */
export function sampleRss(pids: number[], ms = 200): { stop(): number } {
  let peak = rssBytes(pids);
  const timer = setInterval(() => (peak = Math.max(peak, rssBytes(pids))), ms);
  return {
    stop() {
      clearInterval(timer);
      return Math.max(peak, rssBytes(pids));
    },
  };
}
