// Unlock and protect through the interface, with every cipher qpdf writes, read back with pdftotext, pdfinfo and
// qpdf --show-encryption.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, test, type Driver, type Saved } from './driver';
import { pdfInfo, qpdfCheck } from '../pdf/fixtures';
import {
  AUTHOR, BODY, CIPHERS, OWNER_PASSWORD, TITLE, URI, USER_PASSWORD, encryptionReport, makeToolFixtures, pdfText,
} from '../pdf/toolFixtures';
import { execFileSync } from 'node:child_process';

let fx: Awaited<ReturnType<typeof makeToolFixtures>>;
test.beforeAll(async () => {
  fx = await makeToolFixtures();
});

function keep(result: Saved, check = true): string {
  const file = join(test.info().outputPath(), result.name.replace(/ \(\d+\)(?=\.pdf$)/, ''));
  writeFileSync(file, result.bytes);
  if (check) qpdfCheck(file);
  return file;
}

async function choose(d: Driver, tool: string, fixture: string) {
  await d.css(`#${tool} .dropzone input[type=file]`).setFiles([fx.path(fixture)]);
  await d.css(`#${tool} .fi-name`).waitText(fixture);
}

const normal = (text: string) => text.replace(/\s+/g, ' ').trim();

test.describe('PDF unlock', () => {
  test('every cipher opens with the user or the owner password and keeps text, title and author', async ({ d }) => {
    test.setTimeout(120_000);
    const original = normal(pdfText(fx.path('titled.pdf')));
    expect(original).toContain(BODY);
    await d.open('/web/#/pdf/desbloquear');
    await d.css('#pdf-unlock h1').waitText('Desbloquear PDF');
    let delivered = 0;
    for (const { name } of CIPHERS) {
      for (const password of [USER_PASSWORD, OWNER_PASSWORD]) {
        await choose(d, 'pdf-unlock', name);
        await d.css('#unlock-password').fill(password);
        await d.css('#unlock-run').click();
        await d.css('.pdf-download').click({ timeout: 30_000 });
        const saved = await d.waitSaved(++delivered, { timeout: 30_000 });
        const file = keep(saved[saved.length - 1]);
        expect(file.endsWith(name.replace('.pdf', '_unlocked.pdf')), file).toBe(true);
        const info = pdfInfo(file);
        expect([name, password, info.Encrypted, info.Title, info.Author]).toEqual([name, password, 'no', TITLE, AUTHOR]);
        expect(normal(pdfText(file))).toBe(original);
      }
    }
  });

  test('a file without a password is said to have none and nothing is offered, in Spanish and English', async ({ d }) => {
    d.expectConsoleErrors(/Document not encrypted|no tiene contraseña|has no password/);
    await d.open('/web/#/pdf/desbloquear');
    await choose(d, 'pdf-unlock', 'titled.pdf');
    await d.css('#unlock-password').fill('cualquiera');
    await d.css('#unlock-run').click();
    await d.css('#pdf-unlock .options-panel .conv-error').waitText('⚠ Este PDF no tiene contraseña: no hay nada que desbloquear.');
    expect(await d.css('.pdf-download').count()).toBe(0);
    await d.evaluate(() => localStorage.setItem('zelto-settings-lang', 'en'));
    await d.reload();
    await d.css('#pdf-unlock h1').waitText('Unlock PDF');
    await choose(d, 'pdf-unlock', 'titled.pdf');
    await d.css('#unlock-password').fill('anything');
    await d.css('#unlock-run').click();
    await d.css('#pdf-unlock .options-panel .conv-error').waitText('⚠ This PDF has no password: there is nothing to unlock.');
    expect(await d.css('.pdf-download').count()).toBe(0);
    expect(await d.saved()).toHaveLength(0);
  });

  test('a wrong password keeps the file and the field, and the corrected one works', async ({ d }) => {
    d.expectConsoleErrors(/Password incorrect|Contraseña incorrecta/);
    await d.open('/web/#/pdf/desbloquear');
    await choose(d, 'pdf-unlock', 'aes-256.pdf');
    expect(await d.css('#unlock-run').isEnabled()).toBe(false);
    await d.css('#unlock-password').fill('incorrecta');
    await d.css('#unlock-run').click();
    await d.css('#pdf-unlock .options-panel .conv-error').waitText('⚠ Contraseña incorrecta.');
    expect(await d.css('.pdf-download').count()).toBe(0);
    expect(await d.css('#unlock-password').value()).toBe('incorrecta');
    await d.css('#pdf-unlock .fi-name').waitText('aes-256.pdf');
    await d.screenshot('pdf-unlock-wrong');
    await d.css('#unlock-password').fill(USER_PASSWORD);
    await d.css('#unlock-run').click();
    await d.css('.pdf-download').click({ timeout: 30_000 });
    const [result] = await d.waitSaved(1, { timeout: 30_000 });
    expect(pdfInfo(keep(result)).Title).toBe(TITLE);
    expect(await d.css('#pdf-unlock .conv-error').count()).toBe(0);
  });

  // A cut-off linearized file keeps its first trailer, which names an encryption dictionary the rest no longer holds.
  const cases: [string, string, () => Buffer][] = [
    ['a file that is not a PDF', 'no es un PDF', () => Buffer.from('Solo unas notas.\n')],
    ['a cut-off encrypted file', 'el archivo está dañado o incompleto', () => {
      const whole = join(test.info().outputPath(), 'whole.pdf');
      execFileSync('qpdf', ['--linearize', '--encrypt', USER_PASSWORD, OWNER_PASSWORD, '256', '--', fx.path('titled.pdf'), whole]);
      const bytes = readFileSync(whole);
      return bytes.subarray(0, Math.floor(bytes.length * 0.4));
    }],
  ];
  for (const [name, reason, bytes] of cases) {
    test(`${name} says it could not be opened, with the reason in our words`, async ({ d }) => {
      d.expectConsoleErrors(/No PDF header|Failed to parse|No se pudo abrir|Expected instance/);
      const broken = join(test.info().outputPath(), 'notas.pdf');
      writeFileSync(broken, bytes());
      await d.open('/web/#/pdf/desbloquear');
      await d.css('#pdf-unlock .dropzone input[type=file]').setFiles([broken]);
      await d.css('#unlock-password').fill(USER_PASSWORD);
      await d.css('#unlock-run').click();
      await d.css('#pdf-unlock .conv-error-text').waitText(`⚠ No se pudo abrir el PDF: ${reason}`);
      expect(await d.css('#pdf-unlock .conv-error-detail').count()).toBe(0);
    });
  }
});

test.describe('PDF protect', () => {
  test('AES-256 revision 6 with the chosen permissions; a round trip through unlock keeps title, text and link', async ({ d }) => {
    await d.open('/web/#/pdf/proteger');
    await d.css('#pdf-protect .zelto-tool-header > :is(h1, h2)').waitText('Proteger PDF');
    await choose(d, 'pdf-protect', 'titled.pdf');
    for (const id of ['print', 'copy', 'modify']) expect(await d.css(`#protect-${id}`).evaluate((el) => (el as HTMLInputElement).checked)).toBe(true);
    await d.css('#protect-password').fill(USER_PASSWORD);
    await d.css('#protect-repeat').fill('otra');
    await d.css('.protect-mismatch').waitText('Las contraseñas no coinciden.');
    await d.css('#protect-run').waitEnabled(false);
    await d.css('#protect-repeat').fill(USER_PASSWORD);
    await d.css('#protect-copy').check(false);
    await d.css('#protect-modify').check(false);
    await d.screenshot('pdf-protect');
    await d.css('#protect-run').click();
    await d.css('#pdf-protect .pdf-done').waitText('✓ PDF protegido con AES-256: se pedirá la contraseña para abrirlo.', { timeout: 30_000 });
    await d.css('.pdf-download').click();
    const [result] = await d.waitSaved(1, { timeout: 30_000 });
    expect(result.name).toBe('titled_protected.pdf');
    const file = keep(result, false);
    execFileSync('qpdf', [`--password=${USER_PASSWORD}`, '--check', file]);
    const report = encryptionReport(file, USER_PASSWORD);
    expect(report).toMatch(/^R = 6$/m);
    expect(report).toMatch(/stream encryption method: AESv3/);
    expect(report).toMatch(/print high resolution: allowed/);
    expect(report).toMatch(/extract for any purpose: not allowed/);
    expect(report).toMatch(/extract for accessibility: allowed/);
    expect(report).toMatch(/modify document assembly: not allowed/);
    expect(report).toMatch(/modify annotations: not allowed/);
    expect(report).toMatch(/modify forms: not allowed/);
    // The user password alone cannot lift the permissions: a random owner password was set.
    expect(report).toMatch(/Supplied password is user password/);
    expect(normal(pdfText(file, USER_PASSWORD))).toContain(BODY);
    expect(execFileSync('pdfinfo', ['-upw', USER_PASSWORD, file], { encoding: 'utf8' })).toContain(`Title:           ${TITLE}`);

    // Round trip: the protected file unlocked again keeps the title, author, text and the link's URI.
    await d.open('/web/#/pdf/desbloquear');
    await d.css('#pdf-unlock .dropzone input[type=file]').setFiles([file]);
    await d.css('#unlock-password').fill(USER_PASSWORD);
    await d.css('#unlock-run').click();
    await d.css('#pdf-unlock .pdf-done').waitText('✓ PDF desbloqueado: ya se abre sin contraseña.', { timeout: 30_000 });
    await d.css('.pdf-download').click();
    const saved = await d.waitSaved(2, { timeout: 30_000 });
    const back = keep(saved[1]);
    const info = pdfInfo(back);
    expect([info.Encrypted, info.Title, info.Author]).toEqual(['no', TITLE, AUTHOR]);
    expect(normal(pdfText(back))).toContain(BODY);
    expect(execFileSync('qpdf', ['--qdf', '--object-streams=disable', back, '-'], { encoding: 'latin1' })).toContain(`/URI (${URI})`);
  });

  test('an owner password typed is the one that opens with full rights', async ({ d }) => {
    await d.open('/web/#/pdf/proteger');
    await choose(d, 'pdf-protect', 'titled.pdf');
    await d.css('#protect-password').fill('abrir');
    await d.css('#protect-repeat').fill('abrir');
    await d.css('#protect-owner').fill('propietario');
    await d.css('#protect-print').check(false);
    await d.css('#protect-run').click();
    await d.css('.pdf-download').click({ timeout: 30_000 });
    const [result] = await d.waitSaved(1, { timeout: 30_000 });
    const file = keep(result, false);
    expect(encryptionReport(file, 'propietario')).toMatch(/Supplied password is owner password/);
    expect(encryptionReport(file, 'abrir')).toMatch(/print high resolution: not allowed/);
  });

  test('an encrypted input is refused with its own sentence and no result', async ({ d }) => {
    d.expectConsoleErrors(/ya está protegido|already encrypted/i);
    await d.open('/web/#/pdf/proteger');
    await choose(d, 'pdf-protect', 'aes-256.pdf');
    await d.css('#protect-password').fill('x');
    await d.css('#protect-repeat').fill('x');
    await d.css('#protect-run').click();
    await d.css('#pdf-protect .conv-error').waitText('⚠ Este PDF ya está protegido: desbloquéalo primero.');
    expect(await d.css('.pdf-download').count()).toBe(0);
  });
});
