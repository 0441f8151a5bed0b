import type { ComponentChildren } from 'preact';
import { useRef, useState } from 'preact/hooks';
import { formatSize } from '../../kit/formatSize';
import { FolderIcon } from '../../kit/icons';
import { pickTexts } from '../../kit/texts';
import { useModalDialog } from '../../kit/useModalDialog';
import { useStyles } from '../../kit/useStyles';
import { isDesktopHost } from '../../host/bridge';
import { chooseFolder } from '../delivery';
import { requestNotificationPermission } from './notifications';
import css from './settings.css?inline';
import { announceSettingsChanged, FONT_SCALE_MAX, FONT_SCALE_MIN, SETTING_KEYS, type SettingsSnapshot } from './store';
import { formatCo2, formatTimeSaved, readStats, resetStats } from './telemetry';
import { settingsTexts } from './texts';

type Texts = (typeof settingsTexts)['es'];

interface Props {
  settings: SettingsSnapshot;
  onClose: () => void;
}

/** Stores a setting, then tells every shell root to read its snapshot again. */
function writeSetting(key: string, value: string | null): void {
  if (value === null) localStorage.removeItem(key);
  else localStorage.setItem(key, value);
  announceSettingsChanged();
}

function Choice({ active, onClick, children, wide = false }: { active: boolean; onClick: () => void; children: ComponentChildren; wide?: boolean }) {
  return (
    <button type="button" class={`zelto-set-choice ${active ? 'active' : ''} ${wide ? 'wide' : ''}`} aria-pressed={active} onClick={onClick}>
      {children}
    </button>
  );
}

function Row({ id, label, desc, children }: { id: string; label: string; desc?: string; children: ComponentChildren }) {
  return (
    <section class="zelto-set-row" id={`zelto-set-${id}`}>
      <h4>{label}</h4>
      {desc && <p class="zelto-set-desc">{desc}</p>}
      {children}
    </section>
  );
}

/** Settings (tab 1) and local statistics (tab 2). Every change is stored first, then announced. */
export function SettingsDialog({ settings, onClose }: Props) {
  const ref = useRef<HTMLDialogElement>(null);
  useStyles(css, ref);
  useModalDialog(ref, onClose);
  const t = pickTexts(settings.lang, settingsTexts);
  const [tab, setTab] = useState<'settings' | 'impact'>('settings');

  return (
    <dialog ref={ref} class="zelto-set-overlay" aria-labelledby="zelto-set-title" onClick={(e) => e.target === e.currentTarget && onClose()}>
      <div class="zelto-set-dialog">
        <div class="zelto-set-head">
          <h3 id="zelto-set-title">{t.title}</h3>
          <button type="button" class="zelto-set-close" aria-label={t.close} title={t.close} onClick={onClose}>
            ×
          </button>
        </div>
        <div class="zelto-set-tabs" role="tablist">
          <button type="button" role="tab" aria-selected={tab === 'settings'} class={tab === 'settings' ? 'active' : ''} onClick={() => setTab('settings')}>
            {t.tabSettings}
          </button>
          <button type="button" role="tab" aria-selected={tab === 'impact'} class={tab === 'impact' ? 'active' : ''} onClick={() => setTab('impact')}>
            {t.tabImpact}
          </button>
        </div>
        <div class="zelto-set-body">{tab === 'settings' ? <SettingsTab s={settings} t={t} /> : <ImpactTab lang={settings.lang} t={t} />}</div>
      </div>
    </dialog>
  );
}

function SettingsTab({ s, t }: { s: SettingsSnapshot; t: Texts }) {
  const cb = (mode: SettingsSnapshot['colorblind'], label: string, wide = false) => (
    <Choice active={s.colorblind === mode} wide={wide} onClick={() => writeSetting(SETTING_KEYS.colorblind, mode)}>
      {label}
    </Choice>
  );
  const onOff = (key: string, on: boolean, labels: [string, string], afterOn?: () => void) => (
    <div class="zelto-set-choices">
      <Choice
        active={on}
        onClick={() => {
          writeSetting(key, 'true');
          afterOn?.();
        }}
      >
        {labels[0]}
      </Choice>
      <Choice active={!on} onClick={() => writeSetting(key, 'false')}>
        {labels[1]}
      </Choice>
    </div>
  );
  return (
    <>
      <Row id="lang" label={t.lang}>
        <div class="zelto-set-choices">
          <Choice active={s.lang === 'es'} onClick={() => writeSetting(SETTING_KEYS.lang, 'es')}>
            Español (ES)
          </Choice>
          <Choice active={s.lang === 'en'} onClick={() => writeSetting(SETTING_KEYS.lang, 'en')}>
            English (EN)
          </Choice>
        </div>
      </Row>
      <Row id="colorblind" label={t.colorblind} desc={t.colorblindDesc}>
        <div class="zelto-set-grid">
          {cb('normal', t.cbNormal)}
          {cb('deuteranopia', t.cbDeuteranopia)}
          {cb('protanopia', t.cbProtanopia)}
          {cb('tritanopia', t.cbTritanopia)}
          {cb('high-contrast', t.cbHighContrast, true)}
        </div>
      </Row>
      <Row id="zoom" label={t.zoom} desc={t.zoomDesc}>
        <div class="zelto-set-zoom">
          <input
            type="range"
            min={FONT_SCALE_MIN}
            max={FONT_SCALE_MAX}
            step={0.05}
            value={s.fontScale}
            aria-label={t.zoom}
            onInput={(e) => writeSetting(SETTING_KEYS.fontScale, String(Number(Number(e.currentTarget.value).toFixed(2))))}
          />
          <span class="zelto-set-zoom-value">{`${Math.round(s.fontScale * 100)}%`}</span>
        </div>
      </Row>
      <Row id="auto-start" label={t.autoStart} desc={t.autoStartDesc}>
        {onOff(SETTING_KEYS.autoStart, s.autoStartQueue, [t.immediate, t.manual])}
      </Row>
      <Row id="notifications" label={t.notifications} desc={t.notificationsDesc}>
        {onOff(SETTING_KEYS.notifications, s.enableNotifications, [t.enabled, t.disabled], requestNotificationPermission)}
      </Row>
      <Row id="history-click" label={t.historyClick} desc={t.historyClickDesc}>
        {onOff(SETTING_KEYS.historyClick, s.historyClick, [t.enabled, t.disabled])}
      </Row>
      {isDesktopHost ? <FolderRows s={s} t={t} /> : <p class="zelto-set-notice"><FolderIcon /> {t.desktopOnly}</p>}
    </>
  );
}

function FolderRows({ s, t }: { s: SettingsSnapshot; t: Texts }) {
  const lines: [string, string, string][] = [
    [t.folderBase, SETTING_KEYS.destBase, s.destBase],
    [t.folderImage, SETTING_KEYS.destImage, s.destImage],
    [t.folderAudio, SETTING_KEYS.destAudio, s.destAudio],
    [t.folderVideo, SETTING_KEYS.destVideo, s.destVideo],
    [t.folderDoc, SETTING_KEYS.destDoc, s.destDoc],
    [t.folderCode, SETTING_KEYS.destCode, s.destCode],
  ];
  return (
    <Row id="folders" label={t.folders} desc={t.foldersDesc}>
      {lines.map(([label, key, value]) => (
        <div class="zelto-set-folder" key={key} data-key={key}>
          <label class="zelto-set-folder-label">{label}</label>
          <div class="zelto-set-folder-line">
            <input class="zelto-input" readOnly value={value} placeholder={key === SETTING_KEYS.destBase ? undefined : t.inherited} aria-label={label} />
            <button type="button" class="zelto-btn zelto-btn-small zelto-set-browse" onClick={() => void chooseFolder(key)}>
              {t.browse}
            </button>
            {value && (
              <button type="button" class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-set-clear" title={t.clearFolder} aria-label={t.clearFolder} onClick={() => writeSetting(key, null)}>
                ×
              </button>
            )}
          </div>
        </div>
      ))}
    </Row>
  );
}

function ImpactTab({ lang, t }: { lang: SettingsSnapshot['lang']; t: Texts }) {
  // Read on every opening of the tab, since conversions may have happened meanwhile.
  const [stats, setStats] = useState(() => readStats());
  const cards: [string, string, string, string][] = [
    ['files', t.privacy, `${Math.round(stats.files)} ${t.files}`, t.privacyDesc],
    ['time', t.time, formatTimeSaved(stats.seconds, lang), t.timeDesc],
    ['bytes', t.bandwidth, formatSize(stats.bytes), t.bandwidthDesc],
    ['co2', t.co2, formatCo2(stats.bytes), t.co2Desc],
  ];
  return (
    <>
      <p class="zelto-set-banner">
        <strong>{t.bannerStrong}</strong>
        {t.bannerRest}
      </p>
      <div class="zelto-set-cards">
        {cards.map(([id, label, value, desc]) => (
          <div class="zelto-set-card" key={id} data-stat={id}>
            <span class="zelto-set-card-label">{label}</span>
            <strong class="zelto-set-card-value">{value}</strong>
            <span class="zelto-set-card-desc">{desc}</span>
          </div>
        ))}
      </div>
      <button
        type="button"
        class="zelto-btn zelto-btn-danger zelto-set-reset"
        onClick={() => {
          if (!window.confirm(t.confirmReset)) return;
          resetStats();
          setStats(readStats());
        }}
      >
        {t.reset}
      </button>
    </>
  );
}
