import { describe, expect, it } from 'vitest';
import type { FieldType } from '../../engines/pdf/jobs/rules/place';
import { newFieldName } from './logic';

describe('new field names', () => {
  it.each<[FieldType, number, string]>([
    ['text', 0, 'campo1'],
    ['checkbox', 0, 'check1'],
    ['checkbox', 1, 'check2'],
    ['text', 9, 'campo10'],
  ])('a new %s field after %i others is %s', (type, before, name) => {
    expect(newFieldName(type, before)).toBe(name);
  });
});
