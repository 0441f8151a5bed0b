// Protection rules: which permissions the three check boxes grant, and the owner secret when none is typed.
import type { UserPermissions } from '../../engines/pdf/jobs/rules/security';

export interface PermissionChoice {
  print: boolean;
  copy: boolean;
  modify: boolean;
}

/**
 * The library's permission set for the three choices. Every flag is written explicitly (one left out is written
 * as denied), and assistive-technology access stays granted whatever the choices.
 */
export function permissionsFor({ print, copy, modify }: PermissionChoice): UserPermissions {
  return {
    printing: print ? 'highResolution' : false,
    copying: copy,
    modifying: modify,
    annotating: modify,
    fillingForms: modify,
    documentAssembly: modify,
    contentAccessibility: true,
  };
}

const SECRET_ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';

/**
 * A random 32-character owner password. Without an owner password the library reuses the user password, and
 * anyone who can open the file could then lift its permissions.
 */
export function randomOwnerSecret(random: (bytes: Uint8Array) => Uint8Array = (b) => crypto.getRandomValues(b)): string {
  // 62 symbols: bytes of 248 and above are skipped so every symbol is equally likely; fresh bytes fill up.
  let out = '';
  while (out.length < 32) {
    for (const byte of random(new Uint8Array(32))) if (byte < 248 && out.length < 32) out += SECRET_ALPHABET[byte % 62];
  }
  return out;
}

export type ProtectCheck = 'ok' | 'empty' | 'mismatch';

/** Whether the two typed open passwords can be used. */
export function checkPasswords(password: string, repeat: string): ProtectCheck {
  if (!password) return 'empty';
  return password === repeat ? 'ok' : 'mismatch';
}
