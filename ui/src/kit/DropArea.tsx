import type { ComponentChildren } from 'preact';
import { useRef, useState } from 'preact/hooks';
import { hostFileOf, materialise } from '../host/hostFile';

interface Props {
  onFiles: (files: File[]) => void;
  /** Value of the picker's accept attribute, e.g. "image/*" or ".txt,.md". */
  accept?: string;
  multiple?: boolean;
  disabled?: boolean;
  /**
   * Files dropped in the desktop app reach `onFiles` host-backed (read by range when read; see shell/hostFile) instead
   * of read whole first. Only for tools that read in slices or hand the file's token to the host.
   */
  hostFiles?: boolean;
  className?: string;
  children: ComponentChildren;
}

/** A drop target that is also a button opening the file picker. Drops stop here, so the page-wide drop zone does not also take them. */
export function DropArea({ onFiles, accept, multiple = false, disabled = false, hostFiles = false, className = '', children }: Props) {
  const input = useRef<HTMLInputElement>(null);
  const [over, setOver] = useState(false);

  const take = (list: FileList | null | undefined) => {
    const files = list ? Array.from(list) : [];
    if (!files.length) return;
    const chosen = multiple ? files : files.slice(0, 1);
    if (hostFiles || !chosen.some(hostFileOf)) onFiles(chosen);
    else Promise.all(chosen.map(materialise)).then(onFiles, (error) => console.error('Dropped file could not be read', error));
  };

  return (
    <div
      class={`zelto-drop ${over ? 'over' : ''} ${disabled ? 'disabled' : ''} ${className}`}
      role="button"
      tabIndex={disabled ? -1 : 0}
      aria-disabled={disabled}
      onClick={() => !disabled && input.current?.click()}
      onKeyDown={(e) => {
        if (!disabled && (e.key === 'Enter' || e.key === ' ')) {
          e.preventDefault();
          input.current?.click();
        }
      }}
      onDragOver={(e) => {
        e.preventDefault();
        e.stopPropagation();
        if (!disabled) setOver(true);
      }}
      onDragLeave={() => setOver(false)}
      onDrop={(e) => {
        e.preventDefault();
        e.stopPropagation();
        setOver(false);
        if (!disabled) take(e.dataTransfer?.files);
      }}
    >
      {children}
      <input
        ref={input}
        type="file"
        hidden
        accept={accept}
        multiple={multiple}
        onChange={(e) => {
          const el = e.currentTarget;
          take(el.files);
          el.value = ''; // picking the same file again must fire change again
        }}
      />
    </div>
  );
}
