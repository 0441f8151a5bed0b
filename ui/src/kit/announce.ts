// One polite live region for the page, in the document's body (islands included): short messages such as a
// finished result are read out by screen readers without moving focus.
const REGION_ID = 'zelto-announcer';
const HIDDEN = 'position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap;';

export function announce(message: string, doc: Document = document): void {
  let region = doc.getElementById(REGION_ID);
  if (!region) {
    region = doc.createElement('div');
    region.id = REGION_ID;
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    region.style.cssText = HIDDEN;
    doc.body.append(region);
  }
  const live = region;
  // Emptied first and filled a moment later, so a message equal to the last one is read again.
  live.textContent = '';
  setTimeout(() => (live.textContent = message), 100);
}
