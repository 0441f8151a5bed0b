// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, expect, it } from 'vitest';
import { useLiveCodec } from './LiveCodec';

// A codec whose mode is a suffix: encoding appends it, decoding strips it, and "!" cannot be decoded.
type Codec = ReturnType<typeof useLiveCodec<string>>;
let codec: Codec;
function Harness() {
  codec = useLiveCodec<string>({
    initialMode: '1',
    initialPlain: 'a',
    encode: (text, mode) => text + mode,
    decode: (text, mode) => {
      if (text.includes('!')) throw new Error('bad');
      return text.endsWith(mode) ? text.slice(0, -mode.length) : text;
    },
  });
  return null;
}

let host: HTMLElement;
beforeEach(async () => {
  host = document.createElement('div');
  await act(() => render(<Harness />, host));
});
afterEach(() => render(null, host));

const state = () => ({ plain: codec.plain, encoded: codec.encoded, failed: codec.failed });

it('starts with the encoded sample and recomputes the other pane on each edit', async () => {
  expect(state()).toEqual({ plain: 'a', encoded: 'a1', failed: null });
  await act(() => codec.editPlain('xy'));
  expect(state()).toEqual({ plain: 'xy', encoded: 'xy1', failed: null });
  await act(() => codec.editEncoded('zz1'));
  expect(state()).toEqual({ plain: 'zz', encoded: 'zz1', failed: null });
});

it('keeps the other pane when decoding fails, and a later success clears the failure', async () => {
  await act(() => codec.editEncoded('q!'));
  expect(state()).toEqual({ plain: 'a', encoded: 'q!', failed: 'decode' });
  await act(() => codec.editPlain('b'));
  expect(state()).toEqual({ plain: 'b', encoded: 'b1', failed: null });
});

it('recomputes a mode change in the direction of the last edit; the buttons do not change that direction', async () => {
  await act(() => codec.setMode('2'));
  expect(state()).toMatchObject({ plain: 'a', encoded: 'a2' });

  await act(() => codec.editEncoded('k2'));
  await act(() => codec.encodeNow()); // on demand: plain "k" → "k2", last edit still the encoded pane
  await act(() => codec.setMode('3'));
  expect(state()).toMatchObject({ plain: 'k2', encoded: 'k2' });
});
