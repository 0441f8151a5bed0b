import { expect, test } from './driver';
import { clipboard, rawText, switchLanguage, tool } from './tool-helpers';

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

const part = (value: unknown) => Buffer.from(JSON.stringify(value)).toString('base64url');
const now = () => Math.floor(Date.now() / 1000);
const json = (value: unknown) => JSON.stringify(value, null, 2);

test.describe('JWT inspector', () => {
  test('decodes a live token with its claims, flags expiry and malformed tokens, in Spanish and English', async ({ d }) => {
    await tool(d, 'jwt');
    const field = d.css('#jwt-token');
    const chips = d.css('.zelto-jwt-chip');
    const iat = now() - 60;
    const payload = { sub: '1234', name: 'José Ñúñez', iat, exp: iat + 7200 };
    const token = `${part({ alg: 'HS256', typ: 'JWT' })}.${part(payload)}.c2lnbmF0dXJh`;
    await field.fill(`${token}\n`);

    await chips.waitText(['Válido', 'Algoritmo: HS256']);
    expect(await rawText(d.css('#jwt-header pre'))).toBe(json({ alg: 'HS256', typ: 'JWT' }));
    expect(await rawText(d.css('#jwt-payload pre'))).toBe(json(payload));
    await d.css('.zelto-jwt-claims li').waitText([new RegExp(`^Emitido: .+ \\(${iat}\\)$`), new RegExp(`^Caduca: .+ \\(${iat + 7200}\\)$`)]);
    expect(await rawText(d.css('#jwt-signature pre'))).toBe('c2lnbmF0dXJh');
    await d.screenshot('jwt');

    const copyPayload = d.css('#jwt-payload .zelto-jwt-copy');
    await copyPayload.click();
    await copyPayload.waitText('✓');
    expect(JSON.parse(await clipboard(d))).toEqual(payload);

    await field.fill(`${part({ alg: 'none' })}.${part({ exp: now() - 10, nbf: now() + 3600 })}.`);
    await chips.waitText(['Caducado', 'Aún no válido', 'Algoritmo: none']);
    expect(await rawText(d.css('#jwt-signature pre'))).toBe('');

    await field.fill('a.b.c.d');
    await chips.waitText(['JWT inválido — debe tener 3 partes separadas por puntos']);
    await d.css('#jwt-header').waitCount(0);
    expect(await field.value()).toBe('a.b.c.d');
    await field.fill(`${part({ alg: 'HS256' })}.bm90IGpzb24.x`);
    await chips.waitText(['JWT inválido — la cabecera o el payload no se pudieron decodificar (Base64 o JSON incorrectos)']);
    await d.screenshot('jwt-invalid');
    await field.fill(token);
    await chips.waitText(['Válido', 'Algoritmo: HS256']);
    await d.css('#jwt-payload').waitVisible();

    await switchLanguage(d, 'en');
    await field.fill('a.b');
    await chips.waitText(['Invalid JWT — it must have 3 dot-separated parts']);
    await field.fill(`${part({ alg: 'HS256' })}.%%%.x`);
    await chips.waitText(['Invalid JWT — the header or payload could not be decoded (bad Base64 or JSON)']);
    await field.fill(token);
    await chips.waitText(['Valid', 'Algorithm: HS256']);
    await d.css('.zelto-jwt-claims li').waitText([/^Issued: .+/, /^Expires: .+/]);
  });
});
