import { describe, expect, it } from 'vitest';
import { pageFrame, type Box } from '../../../../pdf/model/geometry';
import { croppedBox, type Margins } from './crop';

const box = (x: number, y: number, width: number, height: number): Box => ({ x, y, width, height });
const m = (top: number, bottom: number, left: number, right: number): Margins => ({ top, bottom, left, right });

describe('croppedBox', () => {
  it.each<[string, Box, Box | undefined, number, Margins, Box | null]>([
    ['Letter, 36 on every side', box(0, 0, 612, 792), undefined, 0, m(36, 36, 36, 36), box(36, 36, 540, 720)],
    ['left 300 + right 312 leave no width', box(0, 0, 612, 792), undefined, 0, m(0, 0, 300, 312), null],
    ['top and bottom larger than the page', box(0, 0, 612, 792), undefined, 0, m(400, 400, 0, 0), null],
    ['media box not at the origin', box(100, 200, 600, 800), undefined, 0, m(10, 20, 30, 40), box(130, 220, 530, 770)],
    // A second crop counts from the first one's box.
    ['re-crop inside an existing crop box', box(0, 0, 612, 792), box(36, 36, 540, 720), 0, m(10, 10, 10, 10), box(46, 46, 520, 700)],
    ['a crop box sticking out of the media box is clipped first', box(0, 0, 612, 792), box(-50, -50, 800, 900), 0, m(0, 0, 0, 0), box(0, 0, 612, 792)],
    // /Rotate 90: the displayed top is the user-space left side, the displayed left the bottom.
    ['/Rotate 90', box(0, 0, 612, 792), undefined, 90, m(10, 20, 30, 40), box(10, 30, 582, 722)],
    ['/Rotate 180', box(0, 0, 612, 792), undefined, 180, m(10, 20, 30, 40), box(40, 10, 542, 762)],
    ['/Rotate 270', box(0, 0, 612, 792), undefined, 270, m(10, 20, 30, 40), box(20, 40, 582, 722)],
  ])('%s', (_, media, crop, rotation, margins, expected) => {
    expect(croppedBox(pageFrame(media, crop, rotation), margins)).toEqual(expected);
  });
});
