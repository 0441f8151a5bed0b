// The single-PDF intake every one-document tool uses: the chosen file, what loading it taught (page count,
// rotations), and the job state. A PDF handed over through the pending-file store is taken on opening.
import { useEffect, useRef, useState } from 'preact/hooks';
import { isAbort, runPdfJob, type DocumentFacts } from '../engines/pdf';
import { pickTexts, type Lang } from '../kit/texts';
import { takePendingFile } from '../shell/intake';
import { hasPdfName, isPdfFile } from './model/names';
import { texts } from './texts';
import { usePdfJob, type PdfJobState } from './usePdfJob';

export interface PdfIntakeOptions {
  lang: Lang;
  /** The tool's load error text (its prefix); the reason follows it. */
  loadError: string;
  /** Load the chosen file with the editing library to learn its pages (default true). */
  inspect?: boolean;
  /** Called after a file was accepted and (when inspecting) loaded, to reset the tool's own choices. */
  onLoaded?: (facts: DocumentFacts | null) => void;
}

/** The intake state of a one-document tool; `file`, `busy`, `result` and `error` come with the job state. */
export interface PdfIntake extends PdfJobState {
  file: File | null;
  /** Page count and rotations, once the file loaded; null before or after a failed load. */
  facts: DocumentFacts | null;
  /** True while the chosen file is being loaded (tools keep their button disabled until `facts` arrive). */
  loading: boolean;
  /** Takes a file if it passes the PDF acceptance rule; answers whether it did. */
  addFile(file: File): boolean;
  /** Forgets the file, result and error. */
  reset(): void;
}

export function usePdfIntake({ lang, loadError, inspect = true, onLoaded }: PdfIntakeOptions): PdfIntake {
  const job = usePdfJob(lang);
  const [file, setFile] = useState<File | null>(null);
  const [facts, setFacts] = useState<DocumentFacts | null>(null);
  const [loading, setLoading] = useState(false);
  const choice = useRef(0);
  const loaded = useRef(onLoaded);
  loaded.current = onLoaded;

  const addFile = (next: File): boolean => {
    if (!isPdfFile(next)) return false;
    const ticket = ++choice.current;
    setFile(next);
    setFacts(null);
    job.clear();
    if (!inspect) {
      loaded.current?.(null);
      return true;
    }
    setLoading(true);
    runPdfJob('inspect', { source: next }, { signal: job.signal() })
      .then((found) => {
        // A well-formed file without a page leaves nothing to work on: said at once, as a load failure.
        if (found.pageCount === 0) throw new Error(pickTexts(lang, texts).noPages);
        return found;
      })
      .then(
        (found) => {
          if (ticket !== choice.current) return;
          setFacts(found);
          setLoading(false);
          loaded.current?.(found);
        },
        (cause) => {
          if (ticket !== choice.current || isAbort(cause)) return;
          console.error(cause);
          setLoading(false);
          setFile(null);
          job.fail(loadError, cause, next);
          loaded.current?.(null);
        },
      );
    return true;
  };

  // A PDF parked by the hub or the window's drop zone is taken as if chosen here; anything else stays parked
  // for nobody (the store hands a file out once).
  useEffect(() => {
    let live = true;
    void takePendingFile().then((pending) => {
      if (live && pending && hasPdfName(pending.name)) addFile(pending);
    });
    return () => {
      live = false;
    };
  }, []);

  return {
    ...job,
    file,
    facts,
    loading,
    addFile,
    reset: () => {
      choice.current++;
      setFile(null);
      setFacts(null);
      setLoading(false);
      job.clear();
    },
  };
}
