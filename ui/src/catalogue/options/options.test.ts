import { describe, expect, it } from 'vitest';
import {
  advancedOptions,
  applyPreset,
  audioOptions,
  basicOptions,
  choiceLabel,
  dataOptions,
  defaultValues,
  imageOptions,
  mediaOptions,
  numberValue,
  presetsFor,
  readPresets,
  savePreset,
  videoOptions,
} from './index';
import { ENGLISH_OPTION_TEXTS } from './english';
import { deletePreset, PRESETS_KEY } from './presets';
import { AUDIO_OPTIONS, DATA_OPTIONS, IMAGE_OPTIONS, VIDEO_OPTIONS } from './tables';
import { optionTexts } from './texts';

const ids = (list: { id: string }[]) => list.map((o) => o.id);

function memoryStorage(initial: Record<string, string> = {}) {
  const data = new Map(Object.entries(initial));
  return {
    getItem: (k: string) => data.get(k) ?? null,
    setItem: (k: string, v: string) => void data.set(k, v),
    data,
  };
}

describe('option lists per target', () => {
  it.each([
    ['png', false, false],
    ['PNG', false, false],
    ['jpg', true, true],
    ['jpeg', true, true],
    ['webp', true, false],
    ['avif', true, false],
    ['bmp', false, true],
    ['ico', false, true],
    ['gif', false, false],
    ['tiff', false, false],
  ])('image target %s: quality %s, bgColor %s', (target, quality, bg) => {
    const list = ids(imageOptions(target));
    expect(list.includes('quality')).toBe(quality);
    expect(list.includes('bgColor')).toBe(bg);
    expect(list).toContain('resizeMode');
  });

  it('keeps the screen order and the basic/advanced split', () => {
    const list = imageOptions('jpg');
    expect(ids(basicOptions(list))).toEqual(['quality', 'resizeMode', 'rotation', 'grayscale']);
    expect(ids(advancedOptions(list))).toEqual([
      'width', 'height', 'maintainAspect', 'brightness', 'contrast', 'saturation', 'hueRotate', 'blur',
      'sepia', 'invert', 'flipHorizontal', 'flipVertical', 'bgColor',
    ]);
  });

  it.each([
    ['gif', ['crf', 'removeAudio', 'audioBitrate', 'preset'], []],
    ['webm', ['preset'], ['crf', 'removeAudio', 'audioBitrate']],
    ['mp4', [], ['crf', 'removeAudio', 'audioBitrate', 'preset']],
  ])('video target %s leaves out %j', (target, absent, present) => {
    const list = ids(videoOptions(target));
    for (const id of absent) expect(list).not.toContain(id);
    for (const id of present) expect(list).toContain(id);
  });

  it.each([
    ['mp3', true],
    ['ogg', true],
    ['wav', false],
    ['flac', false],
  ])('audio target %s has bitrate: %s', (target, has) => {
    expect(ids(audioOptions(target)).includes('bitrate')).toBe(has);
  });

  it('media list follows the target family', () => {
    expect(ids(mediaOptions('MP3'))).toContain('volume');
    expect(ids(mediaOptions('mkv'))).toContain('resolution');
  });

  it.each([
    ['json', ['prettyPrint', 'indentSize', 'sortKeys']],
    ['csv', ['delimiter', 'csvHeader']],
    ['tsv', ['csvHeader']],
    ['yaml', []],
  ])('data target %s offers %j', (target, expected) => {
    const list = dataOptions(target);
    expect(ids(list)).toEqual(expected);
    expect(list.every((o) => !o.isAdvanced)).toBe(true);
    expect(list.some((o) => 'targets' in o)).toBe(false);
  });

  it('defaults come from each record', () => {
    expect(defaultValues(imageOptions('jpg'))).toMatchObject({ quality: 85, resizeMode: 'original', maintainAspect: true, bgColor: '#ffffff', width: 0 });
    expect(defaultValues(dataOptions('csv'))).toEqual({ delimiter: 'coma', csvHeader: true });
  });
});

describe('English texts', () => {
  it('replaces labels and tooltips by id, sharing them across families', () => {
    const image = imageOptions('jpg', true);
    expect(image.find((o) => o.id === 'quality')).toMatchObject({ label: 'Quality (%)', tooltip: expect.stringMatching(/^100% = maximum/) });
    const video = videoOptions('mp4', true);
    expect(video.find((o) => o.id === 'contrast')?.tooltip).toBe(image.find((o) => o.id === 'contrast')?.tooltip);
    expect(video.find((o) => o.id === 'speed')?.tooltip).toBe(audioOptions('mp3', true).find((o) => o.id === 'speed')?.tooltip);
    expect(videoOptions('mp4').find((o) => o.id === 'contrast')?.tooltip).toBe('100% = sin cambios.');
  });

  it('every option id of every family has English texts', () => {
    const all = [...IMAGE_OPTIONS, ...VIDEO_OPTIONS, ...AUDIO_OPTIONS, ...DATA_OPTIONS];
    expect(all.filter((o) => !Object.hasOwn(ENGLISH_OPTION_TEXTS, o.id)).map((o) => o.id)).toEqual([]);
  });

  it.each([
    ['personalizado', true, 'Custom'],
    ['punto y coma', true, 'Semicolon'],
    ['tabulador', true, 'Tab'],
    ['no', true, 'None'],
    ['fuerte', true, 'Strong'],
    ['original', true, 'Original'],
    ['veryfast', true, 'Veryfast'],
    ['25%', true, '25%'],
    ['personalizado', false, 'Personalizado'],
    ['punto y coma', false, 'Punto y coma'],
  ])('choice %s (English %s) shows %s', (choice, english, label) => {
    expect(choiceLabel(choice, english)).toBe(label);
  });

  it('drop-down records carry labels for their choices', () => {
    const delimiter = dataOptions('csv', true).find((o) => o.id === 'delimiter');
    expect(delimiter?.choices).toEqual(['coma', 'punto y coma', 'tabulador', 'barra']);
    expect(delimiter?.choiceLabels).toEqual(['Comma', 'Semicolon', 'Tab', 'Pipe']);
  });

  it.each([
    ['image rotation', () => imageOptions('png').find((o) => o.id === 'rotation')],
    ['video rotation', () => mediaOptions('mp4', true).find((o) => o.id === 'rotate')],
  ])('%s choices are angles with their degree sign', (_, option) => {
    expect(option()?.choiceLabels).toEqual(['0°', '90°', '180°', '270°']);
    expect(option()?.choices).toEqual(['0', '90', '180', '270']);
  });

  it('one name for templates in each language', () => {
    expect([optionTexts.es.saveCurrent, optionTexts.en.saveCurrent]).toEqual(['Guardar actual', 'Save template']);
    expect(JSON.stringify(optionTexts.en)).not.toMatch(/preset/i);
  });
});

it.each([
  ['', 0],
  [0, 0],
  [640, 640],
  ['12', 12],
  ['x', 0],
])('number value %j reads as %d', (value, expected) => {
  expect(numberValue(value)).toBe(expected);
});

describe('saved templates', () => {
  it('lists a template only for its own converter type and format', () => {
    const storage = memoryStorage();
    savePreset({ name: '  WhatsApp HD  ', type: 'image', format: 'webp', values: { quality: 70 } }, storage, 1000);
    expect(presetsFor('image', 'webp', storage)).toEqual([
      { id: 'custom-1000', name: 'WhatsApp HD', type: 'image', format: 'webp', values: { quality: 70 }, isDefault: false },
    ]);
    expect(presetsFor('image', 'png', storage)).toEqual([]);
    expect(presetsFor('media', 'webm', storage)).toEqual([]);
  });

  it('stores a copy of the values, trims and cuts the name, and refuses an empty one', () => {
    const storage = memoryStorage();
    const values = { quality: 50 };
    const saved = savePreset({ name: 'x'.repeat(50), type: 'image', format: 'jpg', values }, storage, 1);
    values.quality = 99;
    expect(saved?.name).toHaveLength(35);
    expect(readPresets(storage)[0].values).toEqual({ quality: 50 });
    expect(savePreset({ name: '   ', type: 'image', format: 'jpg', values }, storage, 2)).toBeNull();
    expect(readPresets(storage)).toHaveLength(1);
  });

  it.each([
    ['not json', '{oops'],
    ['an object', '{"a":1}'],
  ])('an unreadable store (%s) reads as empty and is replaced on save', (_what, text) => {
    const storage = memoryStorage({ [PRESETS_KEY]: text });
    expect(readPresets(storage)).toEqual([]);
    savePreset({ name: 'a', type: 'data', format: 'json', values: {} }, storage, 5);
    expect(JSON.parse(storage.data.get(PRESETS_KEY)!)).toHaveLength(1);
  });

  it('deletes by id and keeps the others', () => {
    const storage = memoryStorage();
    savePreset({ name: 'a', type: 'image', format: 'jpg', values: {} }, storage, 1);
    savePreset({ name: 'b', type: 'image', format: 'jpg', values: {} }, storage, 2);
    deletePreset('custom-1', storage);
    expect(readPresets(storage).map((p) => p.name)).toEqual(['b']);
  });

  it('applying keeps current values of options the template does not hold', () => {
    expect(applyPreset({ quality: 85, blur: 3 }, { values: { quality: 40 } })).toEqual({ quality: 40, blur: 3 });
  });
});
