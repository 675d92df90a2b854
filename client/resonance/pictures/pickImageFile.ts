// Asks the member for one picture from their files. Resolves to null when they cancel, or when the
// chooser cannot be shown at all: both count as a cancelled pick.

// The engine we ship has no "cancel" event on file inputs; the window getting its focus back
// without a change is how a cancelled chooser shows itself.
const CANCEL_GRACE_MS = 1000;

export function pickImageFile(): Promise<File | null> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/*';
    let settled = false;
    const settle = (file: File | null) => {
      if (settled) return;
      settled = true;
      window.removeEventListener('focus', onFocus);
      resolve(file);
    };
    const onFocus = () =>
      window.setTimeout(() => settle(input.files?.[0] ?? null), CANCEL_GRACE_MS);
    input.addEventListener('change', () => settle(input.files?.[0] ?? null));
    input.addEventListener('cancel', () => settle(null));
    window.addEventListener('focus', onFocus);
    try {
      input.click();
    } catch {
      settle(null);
    }
  });
}
