// @vitest-environment happy-dom
import { beforeAll, describe, expect, it } from 'vitest';

const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeAll(async () => {
  document.documentElement.lang = 'en';
  document.body.innerHTML = `
    <header class="site-header"><nav><a class="nav-link" href="../../">Rurovuders</a><div id="herramientas-dropdown-placeholder"></div></nav>
      <div id="lang-sel"><button id="lang-btn">EN</button></div></header>
    <script type="text/plain" src="../shared/nav.js"></script>
    <main class="tool-page"><header class="tool-page-header"><h1>old</h1></header><div class="tool-container">
      <select id="a"><option value="1">One</option><option value="2" selected>Two</option></select>
      <select id="b"></select>
    </div></main>`;
  history.replaceState(null, '', '/herramientas/regex/en.html');
  await import('./nav');
  await tick();
});

const box = (id: string) => document.getElementById(id)!.nextElementSibling as HTMLElement;
const items = (id: string) => [...box(id).querySelectorAll('.select-option')].map((o) => `${o.textContent}${o.classList.contains('active') ? '*' : ''}`);

describe('standalone navigation', () => {
  it('builds both menus with links relative to the page, and the editorial heading', () => {
    const links = [...document.querySelectorAll<HTMLAnchorElement>('.site-header a')].map((a) => a.getAttribute('href'));
    expect(links).toContain('../regex/en.html');
    expect(links).toContain('../../convertir/multimedia/en.html');
    expect(document.querySelector('.editorial-title')?.textContent).toBe('Regex Tester with real-time highlighting');
    expect(document.querySelector('.tool-page-header')).toBeNull();
  });

  it('toggles the language menu once per click and closes it on a click elsewhere', () => {
    document.getElementById('lang-btn')!.click();
    expect(document.getElementById('lang-sel')!.classList.contains('active')).toBe(true);
    document.body.click();
    expect(document.getElementById('lang-sel')!.classList.contains('active')).toBe(false);
  });

  it('restyles lists, follows option changes and sends the choice to the page', async () => {
    expect(items('a')).toEqual(['One', 'Two*']);
    expect(box('b').querySelector('.select-trigger')!.textContent).toBe('Select...');
    const select = document.getElementById('b') as HTMLSelectElement;
    let changes = 0;
    select.addEventListener('change', () => changes++);
    select.innerHTML = '<option value="x">Camera 1</option><option value="y">Camera 2</option>';
    await tick();
    expect(items('b')).toEqual(['Camera 1*', 'Camera 2']);
    (box('b').querySelectorAll('.select-option')[1] as HTMLElement).click();
    expect([select.value, changes, items('b')]).toEqual(['y', 1, ['Camera 1', 'Camera 2*']]);
  });

  it('keeps one list open at a time', () => {
    (box('a').querySelector('.select-trigger') as HTMLElement).click();
    (box('b').querySelector('.select-trigger') as HTMLElement).click();
    expect([...document.querySelectorAll('.custom-select.open')]).toEqual([box('b')]);
  });

  it('restyles a list added later exactly once, and its own changes do not start it again', async () => {
    const container = document.querySelector('.tool-container')!;
    const added = document.createElement('select');
    added.id = 'c';
    added.innerHTML = '<option>Late</option>';
    container.append(added);
    await tick();
    await tick();
    expect(document.querySelectorAll('#c + .custom-select')).toHaveLength(1);
    expect(document.querySelectorAll('.custom-select')).toHaveLength(3);
    expect(items('c')).toEqual(['Late*']);
  });
});
