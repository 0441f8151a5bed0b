import { useEffect, useMemo, useState } from 'preact/hooks';
import { CustomSelect } from '../../kit/CustomSelect';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { toLocalInput } from '../../kit/localDateTime';
import { CITIES, clockText, longDateText, machineZone, offsetLabel, shortDateText, wallClockToInstant, zoneList } from './logic';
import { FLAG_URLS } from './flags';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

export default function TimezonesTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const zones = useMemo(() => zoneList().map((z) => ({ value: z, label: z })), []);
  const [from, setFrom] = useState(machineZone);
  const [to, setTo] = useState('America/New_York');
  const [wall, setWall] = useState(() => toLocalInput(new Date()));
  const [, setTick] = useState(0);

  // The city clocks refresh every second while the view is shown.
  useEffect(() => {
    const timer = setInterval(() => setTick((n) => n + 1), 1000);
    return () => clearInterval(timer);
  }, []);

  const instant = wallClockToInstant(wall, from);
  const now = Date.now();

  return (
    <div class="zelto-tool zelto-timezones">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel">
        <div class="zelto-panel-title">{t.converter}</div>
        <div class="zelto-row" style={{ alignItems: 'flex-end' }}>
          <div class="zelto-field" style={{ margin: 0, minWidth: '230px' }}>
            <span class="zelto-label">{t.from}</span>
            <CustomSelect id="tz-from" ariaLabel={t.from} value={from} options={zones} onChange={setFrom} />
          </div>
          <div class="zelto-field" style={{ margin: 0, minWidth: '230px' }}>
            <span class="zelto-label">{t.to}</span>
            <CustomSelect id="tz-to" ariaLabel={t.to} value={to} options={zones} onChange={setTo} />
          </div>
          <div class="zelto-field" style={{ margin: 0 }}>
            <label for="tz-wall">{t.dateTime}</label>
            <input id="tz-wall" class="zelto-input" type="datetime-local" value={wall} onInput={(e) => setWall(e.currentTarget.value)} />
          </div>
        </div>
        {instant !== null && (
          <div id="tz-result" style={{ marginTop: '16px', padding: '14px', borderRadius: 'var(--radius-small)', background: 'var(--soft)' }}>
            <div class="zelto-label">{t.result}</div>
            <div id="tz-result-time" class="zelto-mono" style={{ fontSize: '2rem', fontWeight: 700, color: 'var(--cyan)' }}>
              {clockText(instant, to, lang)}
            </div>
            <div id="tz-result-date" class="zelto-muted">{`${longDateText(instant, to, lang)} — ${to}`}</div>
          </div>
        )}
      </div>
      <div class="zelto-panel">
        <div class="zelto-panel-title">{t.cities}</div>
        <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(200px, 1fr))', gap: '10px' }}>
          {CITIES.map((city) => (
            <div key={city.zone} class="tz-city" data-zone={city.zone}
              style={{ background: 'var(--soft)', borderRadius: 'var(--radius-small)', padding: '10px 12px' }}>
              <div class="tz-city-name">
                <img class="tz-flag" src={FLAG_URLS[city.country]} alt="" width={20} height={15}
                  style={{ verticalAlign: '-2px', marginRight: '6px', borderRadius: '2px' }} />
                {city[lang]}
              </div>
              <div class="tz-city-time zelto-mono" style={{ fontSize: '1.4rem', fontWeight: 700 }}>{clockText(now, city.zone, lang)}</div>
              <div class="zelto-muted" style={{ fontSize: '0.8rem' }}>
                {`${shortDateText(now, city.zone, lang)} · ${offsetLabel(city.zone, now)}`}
              </div>
            </div>
          ))}
        </div>
      </div>
    </div>
  );
}
