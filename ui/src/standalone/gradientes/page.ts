// CSS gradient page: controls → state → preview and CSS line.
import { UIHelper } from '../ui-helper';
import { byId, pageLang, show } from '../dom';
import { addStop, clampPosition, cssLine, defaultGradient, gradientText, MIN_STOPS, randomGradient, removeStop, type GradientType, type RadialShape } from './logic';
import { COPY_ICON } from './markup';
import { GRADIENT_TEXTS } from './texts';

const t = GRADIENT_TEXTS[pageLang()];
let state = defaultGradient();
const angle = byId<HTMLInputElement>('grAngle');
const conicAngle = byId<HTMLInputElement>('grConicAngle');
const stopsBox = byId('grStops');

function markActive(selector: string, isActive: (button: HTMLElement) => boolean): void {
  for (const button of document.querySelectorAll<HTMLElement>(selector)) button.classList.toggle('active', isActive(button));
}

function renderStops(): void {
  stopsBox.replaceChildren(...state.stops.map((stop, index) => {
    const row = document.createElement('div');
    row.className = 'gr-stop';
    const color = Object.assign(document.createElement('input'), { type: 'color', value: stop.color });
    color.setAttribute('aria-label', t.stop(index + 1));
    color.addEventListener('input', () => update({ stops: state.stops.map((s, i) => (i === index ? { ...s, color: color.value } : s)) }, false));
    const position = Object.assign(document.createElement('input'), { type: 'number', min: '0', max: '100', value: String(stop.position), title: t.position, className: 'tp-input gr-pos' });
    position.setAttribute('aria-label', t.stopPosition(index + 1));
    // Each entry updates the gradient; a value outside 0–100 is corrected at once, a blank one when the field is left.
    const setPosition = (commit: boolean) => {
      const value = clampPosition(position.value);
      if (commit || String(value) !== position.value.trim() && position.value.trim() !== '') position.value = String(value);
      update({ stops: state.stops.map((s, i) => (i === index ? { ...s, position: value } : s)) }, false);
    };
    position.addEventListener('input', () => setPosition(false));
    position.addEventListener('change', () => setPosition(true));
    row.append(color, position, '%');
    if (state.stops.length > MIN_STOPS) {
      const remove = Object.assign(document.createElement('button'), { type: 'button', className: 'tp-btn tp-btn-ghost gr-remove', textContent: '✕', title: t.remove });
      remove.setAttribute('aria-label', `${t.remove} ${index + 1}`);
      remove.addEventListener('click', () => update({ stops: removeStop(state.stops, index) }));
      row.append(remove);
    }
    return row;
  }));
}

function update(change: Partial<typeof state>, rebuildStops = true): void {
  state = { ...state, ...change };
  show(byId('grLinear'), state.type === 'linear');
  show(byId('grRadial'), state.type === 'radial');
  show(byId('grConic'), state.type === 'conic');
  markActive('[data-type]', (b) => b.dataset.type === state.type);
  markActive('[data-shape]', (b) => b.dataset.shape === state.shape);
  angle.value = String(state.angle);
  byId('grAngleValue').textContent = String(state.angle);
  byId('grConicValue').textContent = String(state.conicAngle);
  byId('grPreview').style.background = gradientText(state);
  byId('grCss').textContent = cssLine(state);
  if (rebuildStops) renderStops();
}

for (const b of document.querySelectorAll<HTMLElement>('[data-type]')) b.addEventListener('click', () => update({ type: b.dataset.type as GradientType }, false));
for (const b of document.querySelectorAll<HTMLElement>('[data-shape]')) b.addEventListener('click', () => update({ shape: b.dataset.shape as RadialShape }, false));
for (const b of document.querySelectorAll<HTMLElement>('[data-angle]')) {
  b.addEventListener('click', () => {
    update({ angle: Number(b.dataset.angle) }, false);
    markActive('[data-angle]', (other) => other === b);
  });
}
angle.addEventListener('input', () => {
  update({ angle: Number(angle.value) }, false);
  markActive('[data-angle]', () => false);
});
conicAngle.addEventListener('input', () => update({ conicAngle: Number(conicAngle.value) }, false));
byId('grAdd').addEventListener('click', () => update({ stops: addStop(state.stops, Math.random) }));
byId('grRandom').addEventListener('click', () => {
  update(randomGradient(state, Math.random));
  markActive('[data-angle]', () => false);
});
const copy = byId('grCopy');
copy.addEventListener('click', () => void UIHelper.copyToClipboard(cssLine(state), copy, '✓', COPY_ICON, 1200));
update({});
