import { useRef, useState } from 'preact/hooks';
import { formatSize } from '../../kit/formatSize';
import { pickTexts } from '../../kit/texts';
import { ActionBar, ErrorBox, PdfDropzone, PdfTool, runPdfJob, usePdfJob } from '../../pdf';
import type { ToolProps } from '../../kit/toolProps';
import { addEntries, entryIds, moveEntry, type MergeEntry } from './logic';
import { texts } from './texts';

export default function PdfMerge({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const nextId = useRef(entryIds()).current;
  const [entries, setEntries] = useState<MergeEntry[]>([]);
  const job = usePdfJob(lang);

  const add = (files: File[]) => {
    setEntries((list) => addEntries(list, files, nextId));
    job.fail(null);
  };

  const merge = () => {
    if (entries.length < 2) return;
    const files = entries.map((entry) => entry.file);
    void job.run({
      errorPrefix: t.runError,
      name: 'merged.pdf',
      deliverNow: true,
      record: true,
      files,
      job: (options) => runPdfJob('merge', { sources: files }, options),
    });
  };

  return (
    <PdfTool id="pdf-merge" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} sub={t.dropSub} multiple onFiles={add} />
      <ErrorBox error={job.error} lang={lang} />
      {entries.length > 0 && (
        <div class="file-list" id="pdf-merge-list">
          {entries.map((entry, position) => (
            <div class="file-item" key={entry.id} data-id={entry.id}>
              <span class="fi-pos">{position + 1}</span>
              <span class="fi-name">{entry.file.name}</span>
              <span class="fi-size">{formatSize(entry.file.size)}</span>
              <button type="button" class="zelto-btn zelto-btn-small merge-up" aria-label={t.up} disabled={job.busy} onClick={() => setEntries((l) => moveEntry(l, position, -1))}>↑</button>
              <button type="button" class="zelto-btn zelto-btn-small merge-down" aria-label={t.down} disabled={job.busy} onClick={() => setEntries((l) => moveEntry(l, position, 1))}>↓</button>
              <button
                type="button"
                class="zelto-btn zelto-btn-small merge-remove"
                aria-label={t.remove}
                disabled={job.busy}
                onClick={() => {
                  setEntries((l) => l.filter((e) => e.id !== entry.id));
                  job.fail(null);
                }}
              >
                ×
              </button>
            </div>
          ))}
        </div>
      )}
      <ActionBar
        id="pdf-merge-run"
        lang={lang}
        label={`${t.runBefore}${entries.length}${t.runAfter}`}
        working={t.working}
        busy={job.busy}
        disabled={entries.length < 2}
        onRun={merge}
        progress={job.progress}
      />
    </PdfTool>
  );
}
