import { useEffect, useState } from 'preact/hooks';
import { deliverQueueResult } from '../delivery';
import { recordTelemetry } from '../settings/telemetry';
import { showNotification } from '../settings/notifications';
import { readLang, SETTING_KEYS } from '../settings/store';
import { WorkQueue, type QueueSnapshot } from './workQueue';

export { WorkQueue, clampProgress, resultSize } from './workQueue';
export type { HistoryRecord, NewQueueItem, QueueItem, QueueSnapshot, RurovudFn } from './workQueue';

declare global {
  interface Window {
    zeltoQueue?: WorkQueue;
  }
}

function autoStart(): boolean {
  try {
    return localStorage.getItem(SETTING_KEYS.autoStart) !== 'false';
  } catch {
    return true; // without storage the queue starts by itself
  }
}

/** The page's work queue, published as `window.zeltoQueue`; created by whichever shell root asks first. */
export function getQueue(): WorkQueue {
  if (!window.zeltoQueue) {
    window.zeltoQueue = new WorkQueue({
      deliver: deliverQueueResult,
      recordTelemetry: (size) => (window.zeltoRecordTelemetry ?? recordTelemetry)(size),
      notify: (title, body) => (window.showNotification ?? showNotification)(title, body),
      autoStart,
      english: () => readLang() === 'en',
      wait: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
      now: () => Date.now(),
    });
  }
  return window.zeltoQueue;
}

/** The queue's state, re-rendered after every change. */
export function useQueueSnapshot(queue: WorkQueue = getQueue()): QueueSnapshot {
  const [snapshot, setSnapshot] = useState(() => queue.snapshot());
  useEffect(() => {
    setSnapshot(queue.snapshot());
    return queue.subscribe(() => setSnapshot(queue.snapshot()));
  }, [queue]);
  return snapshot;
}
