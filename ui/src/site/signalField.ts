// The animated background of the static pages: drifting points joined by faint lines, pushed away by the pointer.

export interface FieldPoint {
  x: number;
  y: number;
  vx: number;
  vy: number;
  hue: number;
}

export interface Field {
  width: number;
  height: number;
  points: FieldPoint[];
  /** Points closer than this are joined by a line. */
  linkDistance: number;
}

export const FIELD = {
  hues: [171, 82, 14, 42, 248],
  narrowWidth: 720,
  pointsNarrow: 24,
  pointsWide: 70,
  maxSpeed: 0.11,
  pointerRadiusSquared: 28_900,
  pointerPush: 0.000012,
  wrapMargin: 20,
  pointSize: 2.8,
  linkNarrow: 92,
  linkWide: 124,
  linkOpacity: 0.12,
} as const;

/** A fresh field for a window of the given size; `random` returns values in [0, 1). */
export function createField(width: number, height: number, random: () => number = Math.random): Field {
  const narrow = width < FIELD.narrowWidth;
  const count = narrow ? FIELD.pointsNarrow : FIELD.pointsWide;
  const speed = () => (random() * 2 - 1) * FIELD.maxSpeed;
  const points = Array.from({ length: count }, (_, i) => ({
    x: random() * width,
    y: random() * height,
    vx: speed(),
    vy: speed(),
    hue: FIELD.hues[i % FIELD.hues.length],
  }));
  return { width, height, points, linkDistance: narrow ? FIELD.linkNarrow : FIELD.linkWide };
}

const wrap = (value: number, size: number) =>
  value < -FIELD.wrapMargin ? size + FIELD.wrapMargin : value > size + FIELD.wrapMargin ? -FIELD.wrapMargin : value;

/** Advances every point by one frame; a pointer over the window and near a point drives it away. */
export function stepField(field: Field, pointer: { x: number; y: number } | null): void {
  for (const p of field.points) {
    if (pointer) {
      const dx = pointer.x - p.x;
      const dy = pointer.y - p.y;
      if (dx * dx + dy * dy < FIELD.pointerRadiusSquared) {
        p.vx -= FIELD.pointerPush * dx;
        p.vy -= FIELD.pointerPush * dy;
      }
    }
    p.x = wrap(p.x + p.vx, field.width);
    p.y = wrap(p.y + p.vy, field.height);
  }
}

/** Pairs of points to join, with the line's opacity. */
export function fieldLinks(field: Field): [FieldPoint, FieldPoint, number][] {
  const links: [FieldPoint, FieldPoint, number][] = [];
  const { points, linkDistance } = field;
  for (let i = 0; i < points.length; i++) {
    for (let j = i + 1; j < points.length; j++) {
      const distance = Math.hypot(points[i].x - points[j].x, points[i].y - points[j].y);
      if (distance < linkDistance) links.push([points[i], points[j], FIELD.linkOpacity * (1 - distance / linkDistance)]);
    }
  }
  return links;
}

/** Runs the background on a canvas sized to the window (pixel ratio capped at 2) until the page goes away. */
export function startSignalField(canvas: HTMLCanvasElement, win: Window = window): void {
  const ctx = canvas.getContext('2d');
  if (!ctx) return;
  let field: Field;
  let pointer: { x: number; y: number } | null = null;

  const resize = () => {
    const ratio = Math.min(win.devicePixelRatio || 1, 2);
    canvas.width = Math.round(win.innerWidth * ratio);
    canvas.height = Math.round(win.innerHeight * ratio);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    field = createField(win.innerWidth, win.innerHeight);
  };

  const frame = () => {
    ctx.clearRect(0, 0, field.width, field.height);
    stepField(field, pointer);
    for (const p of field.points) {
      ctx.fillStyle = `hsla(${p.hue}, 88%, 66%, 0.48)`;
      ctx.fillRect(p.x - FIELD.pointSize / 2, p.y - FIELD.pointSize / 2, FIELD.pointSize, FIELD.pointSize);
    }
    ctx.lineWidth = 1;
    for (const [a, b, opacity] of fieldLinks(field)) {
      ctx.strokeStyle = `rgba(214, 232, 255, ${opacity.toFixed(3)})`;
      ctx.beginPath();
      ctx.moveTo(a.x, a.y);
      ctx.lineTo(b.x, b.y);
      ctx.stroke();
    }
    win.requestAnimationFrame(frame);
  };

  resize();
  win.addEventListener('resize', resize);
  win.addEventListener('pointermove', (e) => (pointer = { x: e.clientX, y: e.clientY }), { passive: true });
  win.document.documentElement.addEventListener('pointerleave', () => (pointer = null));
  win.requestAnimationFrame(frame);
}
