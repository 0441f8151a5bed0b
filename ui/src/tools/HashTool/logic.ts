import { md5 } from './md5';

export const ALGORITHMS = ['MD5', 'SHA-1', 'SHA-256', 'SHA-384', 'SHA-512'] as const;
export type Algorithm = (typeof ALGORITHMS)[number];
export type Digests = Record<Algorithm, string>;

/** Lowercase hexadecimal, two digits per byte. */
export function toHex(bytes: ArrayBuffer | Uint8Array): string {
  const view = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  let hex = '';
  for (const byte of view) hex += byte.toString(16).padStart(2, '0');
  return hex;
}

/** A text can be hashed unless it is empty or only white space; the bytes hashed are the text exactly as typed. */
export function canHashText(text: string): boolean {
  return text.trim() !== '';
}

/** All five digests of the same bytes, in list order; the map is only built once every digest exists. */
export async function computeDigests(bytes: Uint8Array): Promise<Digests> {
  const hexes: string[] = [];
  for (const algorithm of ALGORITHMS) {
    hexes.push(algorithm === 'MD5' ? toHex(md5(bytes)) : toHex(await crypto.subtle.digest(algorithm, bytes as Uint8Array<ArrayBuffer>)));
  }
  return Object.fromEntries(ALGORITHMS.map((algorithm, i) => [algorithm, hexes[i]])) as Digests;
}

// Relative cost per byte of each digest, for sharing them out between workers.
const COST: Record<Algorithm, number> = { MD5: 1, 'SHA-1': 1.1, 'SHA-256': 2.2, 'SHA-384': 1.5, 'SHA-512': 1.5 };

/** Splits the algorithms into at most `parts` groups of similar cost, each in list order. */
export function splitAlgorithms(algorithms: readonly Algorithm[], parts: number): Algorithm[][] {
  const count = Math.max(1, Math.min(parts, algorithms.length));
  const groups: Algorithm[][] = Array.from({ length: count }, () => []);
  const load = new Array<number>(count).fill(0);
  for (const algorithm of [...algorithms].sort((a, b) => COST[b] - COST[a])) {
    const lightest = load.indexOf(Math.min(...load));
    groups[lightest].push(algorithm);
    load[lightest] += COST[algorithm];
  }
  return groups.map((group) => algorithms.filter((a) => group.includes(a))).filter((group) => group.length > 0);
}

const HEX_LENGTH: Record<number, Algorithm> = { 32: 'MD5', 40: 'SHA-1', 64: 'SHA-256', 96: 'SHA-384', 128: 'SHA-512' };

/** The algorithm whose digests look like `checksum` (hex of its length), ignoring case and surrounding space. */
export function checksumAlgorithm(checksum: string): Algorithm | undefined {
  const value = checksum.trim();
  return /^[0-9a-f]+$/i.test(value) ? HEX_LENGTH[value.length] : undefined;
}

export interface ChecksumVerdict {
  algorithm: Algorithm;
  matches: boolean;
}

/** Which row an expected checksum concerns and whether it matches, or nothing when it is no digest of ours. */
export function checksumVerdict(expected: string, digests: Digests): ChecksumVerdict | undefined {
  const algorithm = checksumAlgorithm(expected);
  return algorithm ? { algorithm, matches: digests[algorithm] === expected.trim().toLowerCase() } : undefined;
}

const baseName = (path: string) => path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);

/**
 * The expected checksum in a checksum list (`SHA256SUMS`, `x.sha256`, `x.md5`): GNU lines "<hex>  <name>" or
 * "<hex> *<name>", BSD lines "SHA256 (<name>) = <hex>", or a lone digest. The line naming `fileName` wins; a
 * list of one entry applies to any file. Nothing when no line fits.
 */
export function checksumFromList(text: string, fileName = ''): string | undefined {
  const entries: { hex: string; name: string }[] = [];
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim().replace(/^\\/, '');
    if (!line || line.startsWith('#')) continue;
    const bsd = /^[A-Za-z0-9-]+ ?\((.*)\) ?= ?([0-9a-fA-F]+)$/.exec(line);
    const gnu = /^([0-9a-fA-F]+)(?:\s+\*?(.*))?$/.exec(line);
    if (bsd) entries.push({ hex: bsd[2], name: bsd[1] });
    else if (gnu) entries.push({ hex: gnu[1], name: gnu[2] ?? '' });
  }
  const usable = entries.filter((entry) => checksumAlgorithm(entry.hex));
  const named = fileName ? usable.find((entry) => baseName(entry.name) === fileName) : undefined;
  return (named ?? (usable.length === 1 ? usable[0] : undefined))?.hex.toLowerCase();
}
