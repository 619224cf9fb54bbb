// A small driver for Debian's chromium on node's own library: the DevTools protocol over
// --remote-debugging-pipe (chromium reads commands on fd 3 and writes its messages on fd 4, each
// JSON text ended by a NUL). It offers what the web tests and the page's benchmark use, in the
// shapes they call: launchPersistentContext, newPage, goto, evaluate, addInitScript, console
// and page errors, reload, goBack, screenshot, viewport, touch taps, mouse clicks, offline.
// Nothing comes from a registry: node and chromium from Debian are all it needs.
import { spawn } from 'node:child_process';
import { EventEmitter } from 'node:events';
import fs from 'node:fs';

// Chromium's flags for a quiet, steady run: no background throttling of a page that is not
// in front, no keyring, no scrollbars taking from the viewport, colours as given.
const QUIET_FLAGS = ['--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
  '--disable-renderer-backgrounding', '--disable-back-forward-cache', '--disable-ipc-flooding-protection',
  '--disable-hang-monitor', '--disable-popup-blocking', '--disable-prompt-on-repost',
  '--disable-client-side-phishing-detection', '--disable-default-apps', '--disable-extensions',
  '--disable-component-extensions-with-background-pages', '--metrics-recording-only',
  '--no-service-autorun', '--password-store=basic', '--use-mock-keychain', '--force-color-profile=srgb',
  '--hide-scrollbars', '--mute-audio', '--no-default-browser-check'];

// The protocol's connection: commands with ids, answers matched back, events handed to the
// session they belong to ('' is the browser's own).
class Connection {
  constructor(toBrowser, fromBrowser) {
    this.toBrowser = toBrowser;
    this.nextId = 1;
    this.pending = new Map();  // id -> { resolve, reject, method }
    this.sessions = new Map();  // sessionId -> EventEmitter
    this.browserEvents = new EventEmitter();
    this.closedWith = null;
    let held = [];
    fromBrowser.on('data', (chunk) => {
      // A message may come in pieces and a piece may end inside a character: split on bytes.
      let start = 0;
      for (let end = chunk.indexOf(0); end !== -1; end = chunk.indexOf(0, start)) {
        held.push(chunk.subarray(start, end));
        const text = Buffer.concat(held).toString('utf8');
        held = [];
        start = end + 1;
        this.dispatch(JSON.parse(text));
      }
      if (start < chunk.length) held.push(chunk.subarray(start));
    });
    fromBrowser.on('error', () => {});
    toBrowser.on('error', () => {});
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const call = this.pending.get(message.id);
      if (!call) return;
      this.pending.delete(message.id);
      if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}${message.error.data ? ' (' + message.error.data + ')' : ''}`));
      else call.resolve(message.result);
      return;
    }
    const target = message.sessionId ? this.sessions.get(message.sessionId) : this.browserEvents;
    target?.emit(message.method, message.params);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.closedWith) return Promise.reject(new Error(`${method}: ${this.closedWith}`));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method, sessionId });
      this.toBrowser.write(JSON.stringify(message) + '\0');
    });
  }

  // The calls still waiting on one session fail with why (its page crashed: they never answer).
  failSession(sessionId, why) {
    for (const [id, call] of this.pending) {
      if (call.sessionId !== sessionId) continue;
      this.pending.delete(id);
      call.reject(new Error(`${call.method}: ${why}`));
    }
  }

  // Every call still waiting fails with why the browser went.
  close(why) {
    if (this.closedWith) return;
    this.closedWith = why;
    for (const call of this.pending.values()) call.reject(new Error(`${call.method}: ${why}`));
    this.pending.clear();
  }
}

// What page.on('console') hands over, in the shape the tests read.
class ConsoleMessage {
  constructor(type, text) { this._type = type; this._text = text; }
  type() { return this._type; }
  text() { return this._text; }
}

// A console argument as text: strings and numbers as they are, anything else by its description.
function argText(arg) {
  if (arg.type === 'string') return arg.value;
  if (arg.unserializableValue !== undefined) return arg.unserializableValue;
  if (arg.value !== undefined) return typeof arg.value === 'object' ? JSON.stringify(arg.value) : String(arg.value);
  if (arg.type === 'undefined') return 'undefined';
  return arg.description ?? arg.type;
}

// A function and its argument as the text of a call the page runs.
function callText(fn, arg) {
  if (typeof fn === 'string') return fn;
  return `(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`;
}

class Page extends EventEmitter {
  constructor(context, targetId, sessionId) {
    super();
    this._context = context;
    this._targetId = targetId;
    this._sessionId = sessionId;
    this._events = new EventEmitter();
    this._url = 'about:blank';
    this._mainFrame = targetId;
    // What happened to the main frame, in order: documents loaded and moves within one.
    this._history = [];
    this._historyChanged = new EventEmitter();
    this._closed = false;
    this.mouse = {
      click: async (x, y) => {
        await this._send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
        for (const type of ['mousePressed', 'mouseReleased'])
          await this._send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
      },
    };
    this.touchscreen = {
      tap: async (x, y) => {
        await this._send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
        await this._send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      },
    };
    const on = (method, fn) => this._events.on(method, fn);
    on('Runtime.consoleAPICalled', (e) => {
      this.emit('console', new ConsoleMessage(e.type, (e.args || []).map(argText).join(' ')));
    });
    // What the browser itself says of the page (a resource that failed to load, say).
    on('Log.entryAdded', ({ entry }) => {
      if (entry.source === 'worker') return;
      this.emit('console', new ConsoleMessage(entry.level, entry.text));
    });
    on('Runtime.exceptionThrown', ({ exceptionDetails: d }) => {
      const error = new Error(d.exception?.description?.split('\n')[0] ?? d.text);
      error.stack = d.exception?.description ?? d.text;
      this.emit('pageerror', error);
    });
    on('Page.frameNavigated', ({ frame }) => {
      if (frame.parentId) return;
      this._mainFrame = frame.id;
      this._url = frame.url + (frame.urlFragment ?? '');
    });
    on('Page.navigatedWithinDocument', ({ frameId, url }) => {
      if (frameId !== this._mainFrame) return;
      this._url = url;
      this._record({ within: true });
    });
    on('Page.lifecycleEvent', ({ frameId, loaderId, name }) => {
      if (frameId === this._mainFrame && name === 'load') this._record({ loaderId });
    });
    on('Inspector.targetCrashed', () => {
      this._crashed = true;
      this._context._connection.failSession(this._sessionId, 'the page crashed');
      this.emit('crash', this);
      this.emit('pageerror', new Error('the page crashed'));
    });
  }

  async _setUp({ viewport, hasTouch = false, serviceWorkers }, offline) {
    await Promise.all([
      this._send('Page.enable'), this._send('Runtime.enable'), this._send('Log.enable'),
      this._send('Network.enable'), this._send('Inspector.enable'),
      this._send('Page.setLifecycleEventsEnabled', { enabled: true }),
      // A page drives its frames as if it had the focus, as a tablet's one tab does.
      this._send('Emulation.setFocusEmulationEnabled', { enabled: true }),
      this._send('Emulation.setTouchEmulationEnabled', { enabled: hasTouch, maxTouchPoints: 1 }),
    ]);
    if (serviceWorkers === 'block') {
      // No worker is installed (its install would fetch every file beside the load measured),
      // and one installed before is passed by.
      await this._send('Page.addScriptToEvaluateOnNewDocument', {
        source: 'if (navigator.serviceWorker) navigator.serviceWorker.register = () => Promise.resolve(undefined);' });
      await this._send('Network.setBypassServiceWorker', { bypass: true });
    }
    if (offline) await this._setOffline(true);
    if (viewport) await this.setViewportSize(viewport);
    const { frameTree } = await this._send('Page.getFrameTree');
    this._mainFrame = frameTree.frame.id;
  }

  _send(method, params) {
    if (this._closed) return Promise.reject(new Error(`${method}: the page is closed`));
    if (this._crashed) return Promise.reject(new Error(`${method}: the page crashed`));
    return this._context._connection.send(method, params, this._sessionId);
  }

  _record(entry) {
    this._history.push(entry);
    this._historyChanged.emit('entry');
  }

  // Resolves when the main frame, after history entry `from`, shows what `wanted` accepts.
  _waitForHistory(from, wanted, what, seconds = 120) {
    return new Promise((resolve, reject) => {
      const look = () => {
        for (let i = from; i < this._history.length; ++i) {
          if (!wanted(this._history[i])) continue;
          done();
          resolve();
          return;
        }
      };
      const timer = setTimeout(() => { done(); reject(new Error(`${what}: no load within ${seconds} s`)); }, seconds * 1000);
      const gone = () => { done(); reject(new Error(`${what}: the page went away`)); };
      const done = () => {
        clearTimeout(timer);
        this._historyChanged.off('entry', look);
        this._historyChanged.off('gone', gone);
      };
      this._historyChanged.on('entry', look);
      this._historyChanged.on('gone', gone);
      look();
    });
  }

  context() { return this._context; }
  url() { return this._url; }
  isClosed() { return this._closed; }

  async goto(url) {
    const from = this._history.length;
    const answer = await this._send('Page.navigate', { url });
    if (answer.errorText) throw new Error(`goto ${url}: ${answer.errorText}`);
    if (!answer.loaderId) return null;  // a move within the document
    await this._waitForHistory(from, (e) => e.loaderId === answer.loaderId, `goto ${url}`);
    return null;
  }

  async reload() {
    const from = this._history.length;
    const before = this._history.filter((e) => e.loaderId).at(-1)?.loaderId;
    await this._send('Page.reload');
    await this._waitForHistory(from, (e) => e.loaderId && e.loaderId !== before, 'reload');
    return null;
  }

  // The browser's back: null when there is nothing before this entry.
  async goBack() {
    const { currentIndex, entries } = await this._send('Page.getNavigationHistory');
    if (currentIndex < 1) return null;
    const from = this._history.length;
    await this._send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
    await this._waitForHistory(from, () => true, 'back');
    return null;
  }

  // Runs fn(arg) in the page (a function or an expression's text) and resolves with its value;
  // a promise is waited for. What the page throws is thrown here.
  async evaluate(fn, arg) {
    const answer = await this._send('Runtime.evaluate', { expression: callText(fn, arg), awaitPromise: true,
      returnByValue: true, userGesture: true });
    if (answer.exceptionDetails) {
      const d = answer.exceptionDetails;
      throw new Error('evaluate: ' + (d.exception?.description ?? d.text));
    }
    return answer.result.value;
  }

  // fn(arg) runs in every document this page loads from now on, before its own scripts.
  async addInitScript(fn, arg) {
    await this._send('Page.addScriptToEvaluateOnNewDocument', { source: callText(fn, arg) });
  }

  async setViewportSize({ width, height }) {
    await this._send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false,
      screenWidth: width, screenHeight: height });
    this._viewport = { width, height };
  }

  viewportSize() { return this._viewport ?? null; }

  async screenshot({ path } = {}) {
    const { data } = await this._send('Page.captureScreenshot', { format: 'png' });
    const bytes = Buffer.from(data, 'base64');
    if (path) fs.writeFileSync(path, bytes);
    return bytes;
  }

  waitForTimeout(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

  async _setOffline(offline) {
    await this._send('Network.emulateNetworkConditions', { offline, latency: 0, downloadThroughput: -1,
      uploadThroughput: -1 });
  }

  async close() {
    if (this._closed) return;
    await this._context._connection.send('Target.closeTarget', { targetId: this._targetId });
    this._gone();
  }

  _gone() {
    if (this._closed) return;
    this._closed = true;
    this._context._pages.delete(this);
    this._context._connection.sessions.delete(this._sessionId);
    this._historyChanged.emit('gone');
    this.emit('close', this);
  }
}

// The DevTools session of a page, for the protocol's commands the driver does not wrap.
class Session {
  constructor(page) { this._page = page; }
  send(method, params) { return this._page._send(method, params); }
  on(method, fn) { this._page._events.on(method, fn); return this; }
  off(method, fn) { this._page._events.off(method, fn); return this; }
  async detach() {}
}

// The browser with its one profile: pages come and go in it.
class Context extends EventEmitter {
  constructor(child, connection, options) {
    super();
    this._child = child;
    this._connection = connection;
    this._options = options;
    this._pages = new Set();
    this._offline = false;
    connection.browserEvents.on('Target.detachedFromTarget', ({ sessionId }) => {
      for (const page of this._pages) if (page._sessionId === sessionId) page._gone();
    });
  }

  pages() { return [...this._pages]; }

  async newPage() {
    const { targetId } = await this._connection.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this._connection.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    this._connection.sessions.set(sessionId, page._events);
    this._pages.add(page);
    await page._setUp(this._options, this._offline);
    return page;
  }

  async newCDPSession(page) { return new Session(page); }

  // Every page, and every page opened later, without a network (or with it again).
  async setOffline(offline) {
    this._offline = offline;
    await Promise.all([...this._pages].map((p) => p._setOffline(offline)));
  }

  async close() {
    if (this._child.exitCode !== null || this._child.signalCode !== null) return;
    const exited = new Promise((resolve) => this._child.once('exit', resolve));
    this._connection.send('Browser.close').catch(() => {});
    const timer = setTimeout(() => this._child.kill('SIGKILL'), 10000);
    await exited;
    clearTimeout(timer);
  }
}

// Starts chromium with its profile in `profile` and resolves with the context once the protocol
// answers. Options: executablePath, args, viewport ({width, height}) and hasTouch for each new
// page, and serviceWorkers ('block': no page installs one, every load reaches the server).
async function launchPersistentContext(profile, options = {}) {
  const { executablePath = '/usr/bin/chromium', args = [] } = options;
  const flags = [...QUIET_FLAGS, ...args, `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank'];
  if (!flags.some((f) => f.startsWith('--headless')) && options.headless !== false) flags.unshift('--headless');
  const child = spawn(executablePath, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  // Chromium's own words, kept to say why it went if it goes.
  let said = '';
  child.stderr.on('data', (d) => { said = (said + d.toString()).slice(-4000); });
  const connection = new Connection(child.stdio[3], child.stdio[4]);
  const context = new Context(child, connection, options);
  const started = new Promise((resolve, reject) => {
    child.once('error', (e) => reject(new Error(`chromium (${executablePath}) did not start: ${e.message}`)));
    child.once('spawn', resolve);
  });
  child.once('exit', (code, signal) => {
    connection.close(`chromium ended (${signal ?? 'status ' + code})${said ? ':\n' + said : ''}`);
    for (const page of [...context._pages]) page._gone();
    context.emit('close');
  });
  // A test that ends at once (process.exit on a failure) takes its browser with it.
  const stop = () => { if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL'); };
  process.once('exit', stop);
  child.once('exit', () => process.off('exit', stop));
  await started;
  await connection.send('Browser.getVersion');
  return context;
}

export const chromium = { launchPersistentContext };
