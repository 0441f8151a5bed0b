import { useId, useRef } from 'preact/hooks';
import { useStyles } from './useStyles';
import css from './jobProgress.css?inline';

interface Props {
  /** 0…100. */
  percent: number;
  /** Text beside the bar, e.g. "1.2 GB de 4.0 GB · 30 %" or "3 / 10". */
  label: string;
  /** Shown as a button when given. */
  onCancel?: () => void;
  cancelText: string;
  id?: string;
}

/** Progress of a long job: a bar, a label and a cancel button. */
export function JobProgress({ percent, label, onCancel, cancelText, id }: Props) {
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const labelId = useId();
  const value = Math.max(0, Math.min(100, Math.round(percent)));
  return (
    <div class="zelto-job" id={id} ref={root}>
      <div class="zelto-job-track" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={value} aria-labelledby={labelId}>
        <div class="zelto-job-bar" style={{ width: `${value}%` }} />
      </div>
      <span class="zelto-job-label" id={labelId}>{label}</span>
      {onCancel && (
        <button type="button" class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-job-cancel" onClick={onCancel}>
          {cancelText}
        </button>
      )}
    </div>
  );
}
