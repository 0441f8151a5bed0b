import { useCallback, useEffect, useRef, useState } from 'preact/hooks';

/**
 * Copy to the system clipboard and remember which item was copied for `confirmMs`,
 * so its button can show "✓". A new copy restarts the time; empty text is ignored.
 */
export function useClipboard(confirmMs = 1500) {
  const [copiedKey, setCopiedKey] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(timer.current), []);

  const copy = useCallback(
    async (text: string, key = 'default') => {
      if (!text) return;
      try {
        await navigator.clipboard.writeText(text);
        clearTimeout(timer.current);
        setCopiedKey(key);
        timer.current = setTimeout(() => setCopiedKey(null), confirmMs);
      } catch (error) {
        console.error('Failed to copy to clipboard', error);
      }
    },
    [confirmMs],
  );

  const isCopied = useCallback((key = 'default') => copiedKey === key, [copiedKey]);
  return { copy, isCopied, copiedKey };
}
