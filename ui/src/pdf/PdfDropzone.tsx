import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { DropArea } from '../kit/DropArea';

interface Props {
  /** The tool's title line, e.g. "Arrastra un PDF o haz clic para elegir". */
  title: string;
  sub?: string;
  /** Receives the first dropped or chosen file (all of them with `multiple`). */
  onFiles: (files: File[]) => void;
  multiple?: boolean;
  disabled?: boolean;
  /** What the picker offers; PDFs unless given (images to PDF takes pictures). */
  accept?: string;
  children?: ComponentChildren;
}

/** The PDF tools' drop zone: a framed area that is also the file picker (".pdf"). */
export function PdfDropzone({ title, sub, onFiles, multiple = false, disabled = false, accept = '.pdf,application/pdf', children }: Props) {
  const [dragOver, setDragOver] = useState(false);
  return (
    <div
      class={`dropzone ${dragOver ? 'drag-over' : ''}`}
      onDragOverCapture={() => !disabled && setDragOver(true)}
      onDragLeaveCapture={(e) => {
        if (!(e.currentTarget as Element).contains(e.relatedTarget as Node | null)) setDragOver(false);
      }}
      onDropCapture={() => setDragOver(false)}
    >
      <DropArea accept={accept} multiple={multiple} disabled={disabled} onFiles={onFiles} className="zelto-pdf-drop">
        <svg class="dz-icon" viewBox="0 0 24 24" width="34" height="34" aria-hidden="true">
          <path d="M6 2h8l5 5v13a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2z" fill="none" stroke="currentColor" stroke-width="1.6" />
          <path d="M14 2v5h5M8 13h8M8 17h5" fill="none" stroke="currentColor" stroke-width="1.6" />
        </svg>
        <div class="dz-title">{title}</div>
        {sub && <div class="dz-sub">{sub}</div>}
        {children}
      </DropArea>
    </div>
  );
}
