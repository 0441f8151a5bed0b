import { describe, expect, it } from 'vitest';
import type { FieldType } from '../../engines/pdf/jobs/rules/place';
import { newFieldName, takenFieldName } from './logic';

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

describe('a name the document already uses', () => {
  it.each<[unknown, string | undefined]>([
    [new Error('A field already exists with the specified name: "campo1"'), 'campo1'],
    [new Error('No PDF header found'), undefined],
    ['A field already exists with the specified name: "x"', undefined],
  ])('%s names %s', (cause, name) => {
    expect(takenFieldName(cause)).toBe(name);
  });
});
