// Addresses the game asks to open (its store and policy links). Only https
// addresses leave the page, each in a new tab that cannot reach back to it:
// a record or a setting that names `javascript:` or a local file opens nothing.

export function safeLink(address) {
  if (typeof address !== 'string' || address.length > 2048) return null;
  let url;
  try {
    url = new URL(address);
  } catch {
    return null;
  }
  if (url.protocol !== 'https:' || url.hostname === '') return null;
  // Credentials in a link are a trick to disguise where it goes.
  if (url.username !== '' || url.password !== '') return null;
  return url.href;
}

export function openLinks(list, open = (href) => window.open(href, '_blank', 'noopener,noreferrer')) {
  if (!Array.isArray(list)) return 0;
  let opened = 0;
  for (const address of list) {
    const href = safeLink(address);
    if (href === null) {
      console.warn('Not opened (only https addresses are):', String(address).slice(0, 200));
      continue;
    }
    open(href);
    ++opened;
  }
  return opened;
}
