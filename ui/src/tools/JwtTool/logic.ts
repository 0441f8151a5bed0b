export type JsonObject = Record<string, unknown>;

/** A token part as JSON: Base64url mapped to Base64, padded by the part's own length, forgiving decode, UTF-8. */
export function decodePart(part: string): unknown {
  let text = part.replace(/-/g, '+').replace(/_/g, '/');
  if (text.length % 4) text += '='.repeat(4 - (text.length % 4));
  try {
    const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const value: unknown = JSON.parse(new TextDecoder().decode(bytes));
    return value === null ? undefined : value;
  } catch {
    return undefined;
  }
}

/** A time claim: present only as a non-zero number of seconds. */
function claim(payload: unknown, name: 'exp' | 'iat' | 'nbf'): number | undefined {
  const value = payload && typeof payload === 'object' ? (payload as JsonObject)[name] : undefined;
  return typeof value === 'number' && Number.isFinite(value) && value !== 0 ? value : undefined;
}

export interface DecodedToken {
  kind: 'decoded';
  header: unknown;
  payload: unknown;
  signature: string;
  alg: string;
  exp?: number;
  iat?: number;
  nbf?: number;
  expired: boolean;
  notYetValid: boolean;
}

export type Inspection = { kind: 'empty' } | { kind: 'parts' } | { kind: 'undecodable' } | DecodedToken;

/** Everything shown for a token at `now` (whole seconds since 1970). The signature is never verified. */
export function inspectToken(token: string, now: number): Inspection {
  const trimmed = token.trim();
  if (!token) return { kind: 'empty' };
  const parts = trimmed.split('.');
  if (parts.length !== 3) return { kind: 'parts' };
  const header = decodePart(parts[0]);
  const payload = decodePart(parts[1]);
  if (header === undefined || payload === undefined) return { kind: 'undecodable' };
  const alg = header && typeof header === 'object' ? (header as JsonObject).alg : undefined;
  const exp = claim(payload, 'exp');
  const nbf = claim(payload, 'nbf');
  return {
    kind: 'decoded',
    header,
    payload,
    signature: parts[2],
    alg: alg === undefined || alg === null ? '?' : typeof alg === 'string' ? alg : JSON.stringify(alg),
    exp,
    iat: claim(payload, 'iat'),
    nbf,
    expired: exp !== undefined && now > exp,
    notYetValid: nbf !== undefined && now < nbf,
  };
}

export const nowInSeconds = () => Math.floor(Date.now() / 1000);
