// Archives made by the Debian tools at test time (zip, gzip, tar, Python's zipfile for names zip refuses),
// each named by what it shows. Made once per run, on first use.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const dir = mkdtempSync(join(tmpdir(), 'zelto-archive-e2e-'));
export const fixture = (name: string) => join(dir, name);
const made = new Set<string>();

export function run(command: string, args: string[], cwd = dir): Buffer {
  try {
    return execFileSync(command, args, { cwd, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 256 * 1024 * 1024 });
  } catch (error) {
    throw new Error(`${command} ${args.join(' ')} failed (the archive flows need zip, unzip, gzip and tar): ${error}`);
  }
}

/** Debian's pip wheel: 500 entries, empty __init__.py files among them. */
export const WHEEL = '/usr/share/python-wheels/pip-23.0.1-py3-none-any.whl';

export const sha = (bytes: Buffer) => createHash('sha256').update(bytes).digest('hex');

/** Every file entry of a ZIP with its bytes, as `unzip` reads them, in archive order. */
export function unzipEntries(zip: string): { path: string; bytes: Buffer }[] {
  const paths = run('unzip', ['-Z1', zip]).toString('utf8').split('\n').filter((p) => p && !p.endsWith('/'));
  const out = join(dir, `unzipped-${sha(Buffer.from(zip)).slice(0, 8)}`);
  run('unzip', ['-q', '-o', zip, '-d', out]);
  return paths.map((path) => ({ path, bytes: readFileSync(join(out, path)) }));
}

function once(name: string, make: () => void): string {
  if (!made.has(name)) {
    make();
    made.add(name);
  }
  return fixture(name);
}

function write(path: string, content: string | Buffer) {
  mkdirSync(join(dir, path, '..'), { recursive: true });
  writeFileSync(fixture(path), content);
}

export const fixtures = {
  /** Names beyond ASCII as Debian's zip writes them: UTF-8 without the flag. */
  names: () => once('nombres.zip', () => {
    write('src/año.txt', 'año\n');
    write('src/ñandú/über.txt', 'über\n');
    run('zip', ['-q', '-r', fixture('nombres.zip'), 'año.txt', 'ñandú'], fixture('src'));
  }),
  /** One entry encrypted with a password, one plain. */
  encrypted: () => once('cifrado.zip', () => {
    write('src/secreto.txt', 'top secret\n');
    write('src/publico.txt', 'public\n');
    run('zip', ['-q', '-P', 'clave', fixture('cifrado.zip'), 'secreto.txt'], fixture('src'));
    run('zip', ['-q', fixture('cifrado.zip'), 'publico.txt'], fixture('src'));
  }),
  /** One entry compressed with bzip2, one deflated. */
  bzip2: () => once('bzip2.zip', () => {
    write('src/texto.txt', 'bzip2 '.repeat(200));
    write('src/publico.txt', 'public\n');
    run('zip', ['-q', '-Z', 'bzip2', fixture('bzip2.zip'), 'texto.txt'], fixture('src'));
    run('zip', ['-q', fixture('bzip2.zip'), 'publico.txt'], fixture('src'));
  }),
  /** Two stored entries; a byte of the second's data flipped, so its CRC no longer matches. */
  damaged: () => once('danado.zip', () => {
    write('src/bien.txt', 'intact\n');
    write('src/mal.txt', 'DAMAGED-DATA\n');
    run('zip', ['-q', '-0', fixture('danado.zip'), 'bien.txt', 'mal.txt'], fixture('src'));
    const zip = readFileSync(fixture('danado.zip'));
    zip[zip.indexOf('DAMAGED-DATA')] ^= 0x20;
    writeFileSync(fixture('danado.zip'), zip);
  }),
  /** An entry climbing out of the folder (zip refuses to write one; Python's zipfile does). */
  evil: () => once('evil.zip', () => {
    run('/usr/bin/python3', ['-c', [
      'import zipfile, sys',
      'z = zipfile.ZipFile(sys.argv[1], "w")',
      'z.writestr("../evil.txt", "evil")',
      'z.writestr("docs/", "")',
      'z.writestr("docs/readme.txt", "read me")',
      'z.close()',
    ].join('\n'), fixture('evil.zip')]);
  }),
  /** 1.1 GB of zeros packed into about a megabyte. */
  bomb: () => once('bomba.zip', () => {
    run('truncate', ['-s', '1100M', fixture('zeros.bin')]);
    run('zip', ['-q', '-j', fixture('bomba.zip'), fixture('zeros.bin')]);
    run('rm', [fixture('zeros.bin')]);
  }),
  /** Two gzip members one after the other, as `gzip -c a >> x.gz` makes. */
  concatenated: () => once('partes.csv.gz', () => {
    const member = (text: string) => execFileSync('gzip', ['-c'], { input: text });
    writeFileSync(fixture('partes.csv.gz'), Buffer.concat([member('a,b\n1,2\n'), member('3,4\n')]));
  }),
  /** Upper-case extension. */
  upperGz: () => once('DATA.GZ', () => writeFileSync(fixture('DATA.GZ'), execFileSync('gzip', ['-c'], { input: 'upper\n' }))),
  /** A TAR of a folder with an empty file, and a .tar.gz of the same. */
  tar: () => once('data.tar', () => {
    write('tree/carpeta/uno.txt', 'uno\n');
    write('tree/carpeta/vacío.txt', '');
    write('tree/carpeta/sub/dos.csv', 'x,y\n1,2\n');
    run('tar', ['--format=gnu', '-cf', fixture('data.tar'), 'carpeta'], fixture('tree'));
    run('tar', ['-czf', fixture('archive.tar.gz'), 'carpeta'], fixture('tree'));
  }),
  text: () => once('notas.txt', () => write('notas.txt', 'just text, not an archive\n')),
};
