// Runs in the page's own world of the main window's top frame: the command-call object the
// client uses, __KESTRINE_HOST__.invoke(command, args), which returns a promise of the command's
// result or rejects with the host's error text; and the replay of a deep link the page missed.
(() => {
  const ORIGIN = 'kestrine-app://kestrine';
  if (window !== window.top || window.location.origin !== ORIGIN) return;

  const pending = new Map();
  window.addEventListener('message', (event) => {
    if (event.source !== window || event.origin !== ORIGIN) return;
    const data = event.data;
    if (!data || data.kestrine !== 'reply' || !pending.has(data.id)) return;
    const { resolve, reject } = pending.get(data.id);
    pending.delete(data.id);
    let answer;
    try {
      answer = JSON.parse(data.reply);
    } catch (error) {
      answer = { ok: false, error: 'the host sent an unreadable reply' };
    }
    if (answer.ok) resolve(answer.value);
    else reject(answer.error);
  });

  const invoke = (command, args) =>
    new Promise((resolve, reject) => {
      const id = crypto.randomUUID();
      pending.set(id, { resolve, reject });
      try {
        window.postMessage({ kestrine: 'invoke', id, command, args }, ORIGIN);
      } catch (error) {
        pending.delete(id);
        reject('the arguments cannot be sent to the host');
      }
    });

  // A link handed over before the page listens for it (one that started the program, or one that
  // came while the client was still starting) is handed over again when the page starts listening.
  const DEEP_LINK = 'ks-deep-link';
  let unheard = null;
  let pageListens = false;
  window.addEventListener(DEEP_LINK, (event) => {
    if (!pageListens) unheard = { detail: event.detail };
  });
  const addListener = window.addEventListener;
  Object.defineProperty(window, 'addEventListener', {
    value: function addEventListener(type, ...rest) {
      // An unqualified addEventListener(...) in strict code calls with no receiver: the window.
      const target = this ?? window;
      const added = addListener.call(target, type, ...rest);
      if (target === window && type === DEEP_LINK && !pageListens) {
        pageListens = true;
        const link = unheard;
        unheard = null;
        if (link) setTimeout(() => window.dispatchEvent(new CustomEvent(DEEP_LINK, link)));
      }
      return added;
    },
    configurable: true,
    writable: true,
  });

  Object.defineProperty(window, '__KESTRINE_HOST__', {
    value: Object.freeze({ invoke }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
