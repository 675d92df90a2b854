// The page's own view of the network (its online and offline events). `callback` runs each time
// the connection comes back after being lost, not for the state the page starts in.
export function watchNetwork(callback: () => void): () => void {
  if (typeof window === 'undefined' || typeof navigator === 'undefined') return () => {};
  let connected = navigator.onLine;
  const onOnline = () => {
    const regained = !connected;
    connected = true;
    if (regained) callback();
  };
  const onOffline = () => {
    connected = false;
  };
  window.addEventListener('online', onOnline);
  window.addEventListener('offline', onOffline);
  return () => {
    window.removeEventListener('online', onOnline);
    window.removeEventListener('offline', onOffline);
  };
}
