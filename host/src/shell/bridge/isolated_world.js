// Runs in an isolated world of the main window's top frame, after qwebchannel.js. Page scripts
// cannot reach this world; they talk to it only through window.postMessage, and only messages
// that the top frame of our own origin sent to itself are passed on to the host.
(() => {
  const ORIGIN = 'kestrine-app://kestrine';
  if (window !== window.top || window.location.origin !== ORIGIN) return;

  let host = null;
  const waiting = [];
  const reply = (id, text) => window.postMessage({ kestrine: 'reply', id, reply: text }, ORIGIN);

  new QWebChannel(qt.webChannelTransport, (channel) => {
    host = channel.objects.kestrineHost;
    host.replied.connect(reply);
    for (const [id, request] of waiting.splice(0)) host.invoke(id, request);
  });

  window.addEventListener('message', (event) => {
    if (event.source !== window || event.origin !== ORIGIN) return;
    const data = event.data;
    if (!data || data.kestrine !== 'invoke' || typeof data.id !== 'string' || data.id.length > 64) return;
    let request;
    try {
      request = JSON.stringify({ command: data.command, args: data.args === undefined ? null : data.args });
    } catch (error) {
      reply(data.id, JSON.stringify({ ok: false, error: 'the arguments cannot be sent to the host' }));
      return;
    }
    if (host) host.invoke(data.id, request);
    else waiting.push([data.id, request]);
  });
})();
