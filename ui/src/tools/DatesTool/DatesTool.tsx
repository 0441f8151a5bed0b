import { useState } from 'preact/hooks';
import { CustomSelect } from '../../kit/CustomSelect';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import {
  DAY_NAMES, dayOfYear, difference, fullDate, isLeapYear, MONTH_NAMES, parseDate, readAmount, shiftDate, SHIFT_UNITS,
  isoWeek, toDateInput, weekOfYear, type ShiftUnit,
} from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

function Card({ label, value, id }: { label: string; value: string | number; id?: string }) {
  return (
    <div class="dates-card" data-card={id} style={{ background: 'var(--soft)', borderRadius: 'var(--radius-small)', padding: '10px 12px' }}>
      <div class="zelto-muted" style={{ fontSize: '0.8rem' }}>{label}</div>
      <div class="dates-value" style={{ fontWeight: 700, fontSize: '1.1rem' }}>{value}</div>
    </div>
  );
}

const grid = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(180px, 1fr))', gap: '10px' };

export default function DatesTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [today] = useState(() => parseDate(toDateInput(new Date()))!);
  const [dateA, setDateA] = useState(() => toDateInput(today));
  const [dateB, setDateB] = useState(() => {
    const later = new Date(today.getTime());
    later.setDate(later.getDate() + 30);
    return toDateInput(later);
  });
  const [base, setBase] = useState(() => toDateInput(today));
  const [sign, setSign] = useState<1 | -1>(1);
  const [amount, setAmount] = useState('7');
  const [unit, setUnit] = useState<ShiftUnit>('days');

  const weekText = (d: Date) => `${t.facts.week.split(' ')[0]} ${weekOfYear(d)}`;
  // The ISO year is named when it is not the date's own (29 December 2025 is in week 1 of 2026).
  const isoWeekText = (d: Date) => {
    const { week, year } = isoWeek(d);
    return `${t.facts.week.split(' ')[0]} ${week}${year !== d.getFullYear() ? ` (${year})` : ''}`;
  };
  const dayOfYearText = (d: Date) => `${t.dayWord} ${dayOfYear(d)}${t.of}${isLeapYear(d.getFullYear()) ? 366 : 365}`;

  const a = parseDate(dateA);
  const b = parseDate(dateB);
  const diff = a && b ? difference(a, b) : null;
  const baseDate = parseDate(base);
  const steps = readAmount(amount);
  const shifted = baseDate && steps !== null ? shiftDate(baseDate, sign, steps, unit) : null;

  return (
    <div class="zelto-tool zelto-dates">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel" id="dates-today">
        <div class="zelto-panel-title">{t.today}</div>
        <div style={grid}>
          <Card label={t.facts.fullDate} value={fullDate(today, lang)} />
          <Card label={t.facts.dayOfWeek} value={DAY_NAMES[lang][today.getDay()]} />
          <Card label={t.facts.week} value={weekText(today)} />
          <Card label={t.facts.isoWeek} value={isoWeekText(today)} />
          <Card label={t.facts.dayOfYear} value={dayOfYearText(today)} />
          <Card label={t.facts.month} value={MONTH_NAMES[lang][today.getMonth()]} />
          <Card label={t.facts.leap} value={isLeapYear(today.getFullYear()) ? t.yes : t.no} />
        </div>
      </div>

      <div class="zelto-panel" id="dates-difference">
        <div class="zelto-panel-title">{t.difference}</div>
        <div class="zelto-grid-2">
          <div class="zelto-field">
            <label for="dates-a">{t.dateA}</label>
            <input id="dates-a" class="zelto-input" type="date" value={dateA} onInput={(e) => setDateA(e.currentTarget.value)} />
          </div>
          <div class="zelto-field">
            <label for="dates-b">{t.dateB}</label>
            <input id="dates-b" class="zelto-input" type="date" value={dateB} onInput={(e) => setDateB(e.currentTarget.value)} />
          </div>
        </div>
        {diff && (
          <div style={grid}>
            <Card id="totalDays" label={t.diff.totalDays} value={diff.totalDays} />
            <Card id="fullWeeks" label={t.diff.fullWeeks} value={diff.fullWeeks} />
            <Card id="approxMonths" label={t.diff.approxMonths} value={diff.approxMonths} />
            <Card id="approxYears" label={t.diff.approxYears} value={diff.approxYears} />
            <Card id="endDay" label={t.diff.endDay} value={DAY_NAMES[lang][diff.end.getDay()]} />
            <Card id="endWeek" label={t.diff.endWeek} value={weekText(diff.end)} />
            <Card id="endIsoWeek" label={t.diff.endIsoWeek} value={isoWeekText(diff.end)} />
            <Card id="endDayOfYear" label={t.diff.endDayOfYear} value={dayOfYearText(diff.end)} />
          </div>
        )}
      </div>

      <div class="zelto-panel" id="dates-shift">
        <div class="zelto-panel-title">{t.shift}</div>
        <div class="zelto-row" style={{ alignItems: 'flex-end' }}>
          <div class="zelto-field" style={{ margin: 0 }}>
            <label for="dates-base">{t.start}</label>
            <input id="dates-base" class="zelto-input" type="date" value={base} onInput={(e) => setBase(e.currentTarget.value)} />
          </div>
          <div class="zelto-field" style={{ margin: 0 }}>
            <span class="zelto-label">{t.operation}</span>
            <CustomSelect id="dates-sign" ariaLabel={t.operation} value={String(sign)}
              options={[{ value: '1', label: t.add }, { value: '-1', label: t.subtract }]}
              onChange={(v) => setSign(v === '-1' ? -1 : 1)} />
          </div>
          <div class="zelto-field" style={{ margin: 0, width: '110px' }}>
            <label for="dates-amount">{t.amount}</label>
            <input id="dates-amount" class="zelto-input" type="number" value={amount} onInput={(e) => setAmount(e.currentTarget.value)} />
          </div>
          <div class="zelto-field" style={{ margin: 0 }}>
            <span class="zelto-label">{t.unit}</span>
            <CustomSelect id="dates-unit" ariaLabel={t.unit} value={unit}
              options={SHIFT_UNITS.map((u) => ({ value: u, label: t.units[u] }))} onChange={(v) => setUnit(v as ShiftUnit)} />
          </div>
        </div>
        {shifted && (
          <div style={{ marginTop: '14px' }}>
            <div class="zelto-label">{t.result}</div>
            <div id="dates-result" style={{ fontSize: '1.3rem', fontWeight: 700, color: 'var(--cyan)' }}>{fullDate(shifted, lang)}</div>
          </div>
        )}
      </div>
    </div>
  );
}
