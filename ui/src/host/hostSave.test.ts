// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { saveThroughHost } from './hostSave';

type Reply = { status?: number; body: unknown };

/** A stand-in host: records commands and posted pieces, answers each piece from `replies` (else `{}`). */
function fakeHost(replies: Reply[] = []) {
  const commands: [string, Record<string, unknown>][] = [];
  const pieces: { url: string; text: string }[] = [];
  const invoke = vi.fn(async (command: string, args: Record<string, unknown>) => {
    commands.push([command, args]);
    return command === 'save_begin' ? 'abc123' : null;
  });
  const post = async (url: string, body: ArrayBuffer) => {
    pieces.push({ url: url.slice(url.indexOf('/.zelto-save/')), text: new TextDecoder().decode(body) });
    const reply = replies[pieces.length - 1] ?? { body: {} };
    const status = reply.status ?? 200;
    return { ok: status < 300, json: async () => reply.body };
  };
  return { invoke, post, commands, pieces };
}

describe('saveThroughHost', () => {
  it.each([
    ['one piece', 'abcdefg', 16, [['/.zelto-save/abc123?offset=0&last=1', 'abcdefg']]],
    [
      'pieces in order with their offsets',
      'abcdefg',
      3,
      [
        ['/.zelto-save/abc123?offset=0', 'abc'],
        ['/.zelto-save/abc123?offset=3', 'def'],
        ['/.zelto-save/abc123?offset=6&last=1', 'g'],
      ],
    ],
    ['exact multiple: the last piece is flagged, no empty extra piece', 'abcdef', 3, [['/.zelto-save/abc123?offset=0', 'abc'], ['/.zelto-save/abc123?offset=3&last=1', 'def']]],
    ['an empty result is still one (empty) piece', '', 3, [['/.zelto-save/abc123?offset=0&last=1', '']]],
  ])('%s', async (_name, content, pieceBytes, expected) => {
    const pieceCount = expected.length;
    const host = fakeHost([...Array(pieceCount - 1).fill({ body: {} }), { body: { path: '/d/x.bin' } }]);
    const path = await saveThroughHost(host.invoke, new Blob([content]), '/d', 'x.bin', host.post, pieceBytes);
    expect(path).toBe('/d/x.bin');
    expect(host.pieces.map((p) => [p.url, p.text])).toEqual(expected);
    expect(host.commands).toEqual([['save_begin', { dirPath: '/d', fileName: 'x.bin' }]]);
  });

  it("rejects with the host's error text and abandons the save", async () => {
    const host = fakeHost([{ body: {} }, { status: 500, body: { error: 'No space left on device' } }]);
    await expect(saveThroughHost(host.invoke, new Blob(['abcdef']), '', 'v.mp4', host.post, 2)).rejects.toThrow('No space left on device');
    expect(host.pieces).toHaveLength(2);
    expect(host.commands.at(-1)).toEqual(['save_abort', { token: 'abc123' }]);
  });

  it('rejects when the last answer names no path', async () => {
    const host = fakeHost([{ body: {} }]);
    await expect(saveThroughHost(host.invoke, new Blob(['a']), '', 'v.mp4', host.post)).rejects.toThrow(/no path/);
  });

  it('a refused save_begin (bad name) posts nothing', async () => {
    const host = fakeHost();
    host.invoke.mockRejectedValueOnce(new Error('Invalid file name'));
    await expect(saveThroughHost(host.invoke, new Blob(['a']), '', '..', host.post)).rejects.toThrow('Invalid file name');
    expect(host.pieces).toEqual([]);
  });
});
