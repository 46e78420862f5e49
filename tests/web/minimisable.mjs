// A page in a window of its own that a test can minimise, so that the page is
// really hidden and shown again. Playwright emulates focus on every page it
// drives, which keeps them all visible; this page lives in a browser context
// that Playwright does not manage and is driven over the DevTools protocol
// directly, through the browser's own session.
export async function openMinimisable(browser, url, { width = 540, height = 960 } = {}) {
  const cdp = await browser.newBrowserCDPSession();
  const { browserContextId } = await cdp.send('Target.createBrowserContext', { disposeOnDetach: true });
  const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank', browserContextId });
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: false });

  let nextId = 1;
  const waiting = new Map();
  const errors = [];
  cdp.on('Target.receivedMessageFromTarget', (m) => {
    if (m.sessionId !== sessionId) return;
    const message = JSON.parse(m.message);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(message.error.message));
      else resolve(message.result);
    } else if (message.method === 'Runtime.exceptionThrown') {
      errors.push(message.params.exceptionDetails.exception?.description || message.params.exceptionDetails.text);
    } else if (message.method === 'Runtime.consoleAPICalled' && message.params.type === 'error') {
      errors.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
    }
  });
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject });
    cdp.send('Target.sendMessageToTarget', { sessionId, message: JSON.stringify({ id, method, params }) }).catch(reject);
  });

  await send('Runtime.enable');
  await send('Security.setIgnoreCertificateErrors', { ignore: true });
  await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  await send('Page.navigate', { url });
  const { windowId } = await cdp.send('Browser.getWindowForTarget', { targetId });

  // The value of `fn(arg)` in the page (awaited when it is a promise).
  const evaluate = async (fn, arg) => {
    const { result, exceptionDetails } = await send('Runtime.evaluate', {
      expression: `(${fn})(${JSON.stringify(arg)})`, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    return result.value;
  };
  const waitFor = async (fn, arg, ms, what) => {
    const end = Date.now() + ms;
    while (!(await evaluate(fn, arg).catch(() => false))) {
      if (Date.now() > end) throw new Error(`${what} did not hold within ${ms} ms`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  const mouse = (type, x, y) => send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
  const windowState = (state) => cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: state } });

  return {
    errors,
    evaluate,
    waitFor,
    click: async (x, y) => { await mouse('mousePressed', x, y); await mouse('mouseReleased', x, y); },
    minimise: () => windowState('minimized'),
    restore: () => windowState('normal'),
    close: async () => { await cdp.send('Target.disposeBrowserContext', { browserContextId }); await cdp.detach(); },
  };
}
