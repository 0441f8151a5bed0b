// The password jobs on files qpdf encrypted with every cipher, read back with pdfinfo, pdftotext and qpdf.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { pdfInfo, qpdfCheck } from '../../../tests/pdf/fixtures';
import {
  AUTHOR, BODY, CIPHERS, OWNER_PASSWORD, TITLE, USER_PASSWORD, encryptionReport, makeToolFixtures, pdfText,
} from '../../../tests/pdf/toolFixtures';
import { permissionsFor } from '../../tools/PdfProtect/logic';
import { ALREADY_ENCRYPTED, NOT_ENCRYPTED, jobs } from './jobs/security';
import type { JobContext } from './types';

let fx: Awaited<ReturnType<typeof makeToolFixtures>>;
beforeAll(async () => {
  fx = await makeToolFixtures();
}, 60_000);

const context: JobContext = { signal: new AbortController().signal, progress: () => undefined };
const source = (name: string) => new Blob([readFileSync(fx.path(name))]);
let outputs = 0;
function written(bytes: Uint8Array): string {
  const file = join(fx.dir, `security-out-${++outputs}.pdf`);
  writeFileSync(file, bytes);
  return file;
}

describe('unlock', () => {
  const cases = CIPHERS.flatMap(({ name }) => [USER_PASSWORD, OWNER_PASSWORD].map((password) => [name, password] as const));
  it.each(cases)('%s with %s: no encryption, same text, title and author', async (name, password) => {
    const file = written((await jobs.unlock!({ source: source(name), password }, context)).bytes);
    qpdfCheck(file);
    const info = pdfInfo(file);
    expect([info.Encrypted, info.Title, info.Author]).toEqual(['no', TITLE, AUTHOR]);
    expect(pdfText(file)).toBe(pdfText(fx.path('titled.pdf')));
  });

  it.each(['contraseña', 'Contraseña€', ''])('a wrong password %j fails with the library statement', async (password) => {
    await expect(jobs.unlock!({ source: source('aes-128.pdf'), password }, context)).rejects.toThrow(/Password incorrect|NEEDS PASSWORD/);
  });

  it('an unencrypted document is refused whatever the password: there is nothing to unlock', async () => {
    await expect(jobs.unlock!({ source: source('titled.pdf'), password: 'cualquiera' }, context)).rejects.toThrow(NOT_ENCRYPTED);
  });
});

describe('protect', () => {
  it('writes AES-256 revision 6 whose user password opens with the chosen permissions only', async () => {
    const permissions = permissionsFor({ print: true, copy: false, modify: false });
    const { bytes } = await jobs.protect!({ source: source('titled.pdf'), userPassword: USER_PASSWORD, ownerPassword: 'secreto-del-dueño', permissions }, context);
    const file = written(bytes);
    const asUser = encryptionReport(file, USER_PASSWORD);
    expect(asUser).toMatch(/^R = 6$/m);
    expect(asUser).toMatch(/Supplied password is user password/);
    expect(asUser).toMatch(/print high resolution: allowed/);
    expect(asUser).toMatch(/extract for any purpose: not allowed/);
    expect(asUser).toMatch(/modify forms: not allowed/);
    expect(encryptionReport(file, 'secreto-del-dueño')).toMatch(/Supplied password is owner password/);
    expect(pdfText(file, USER_PASSWORD)).toContain(BODY);
    // Strings inside stay readable after encryption.
    const back = written((await jobs.unlock!({ source: new Blob([bytes]), password: USER_PASSWORD }, context)).bytes);
    expect(pdfInfo(back).Title).toBe(TITLE);
  });

  it('refuses an encrypted input', async () => {
    const permissions = permissionsFor({ print: true, copy: true, modify: true });
    await expect(jobs.protect!({ source: source('aes-256.pdf'), userPassword: 'x', ownerPassword: 'y', permissions }, context)).rejects.toThrow(ALREADY_ENCRYPTED);
  });
});
