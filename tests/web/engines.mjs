// A small driver of the page that is the same on the three browser engines: Chromium (playwright-core),
// Firefox (puppeteer-core over WebDriver BiDi, Debian's firefox-esr) and WebKit (selenium-webdriver and
// Debian's WebKitWebDriver with its MiniBrowser, on an Xvfb display of its own). A session is one visitor
// with a browser profile of its own, kept across its loads; each sees the page at 1024 x 720.
// No engine is downloaded: each is Debian's, found at its path (HC_CHROMIUM, HC_FIREFOX, HC_WEBKIT_BROWSER).
// Every call has a deadline that fails with what was asked, so that no engine that stops answering can hold
// the run; the processes started here end with the engine, with a failed start, and with this process,
// however it ends.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { closeSync, mkdtempSync, openSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { constants, tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(import.meta.url);
const kViewport = { width: 1024, height: 720 };
const kWebKit = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kDeadline = 15000;
// One call of a driver, and an engine's start, on a loaded machine.
const kCall = 45000;
const kStart = 60000;
const kBrowserStart = 30000;

// The promise, or a failure naming what did not answer once ms have passed.
export function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// The processes started here, each the leader of a group of its own (its children are in it), killed
// whole: when the engine closes, when its start fails, and when this process exits or is stopped by a
// signal. setpriv asks the kernel to kill each one should this process die without a word (SIGKILL).
const owned = new Set();
function own(command, args, options = {}) {
  const child = spawn('/usr/bin/setpriv', ['--pdeathsig', 'KILL', '--', command, ...args],
                      { ...options, detached: true });
  owned.add(child);
  child.on('exit', () => owned.delete(child));
  // A process that is gone or going keeps this one waiting for nothing.
  child.unref();
  return child;
}
function killGroup(child) {
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {
    // Gone already.
  }
}
// Ends the group and waits for its leader to go (it always does after SIGKILL).
function stopGroup(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const gone = new Promise((resolve) => child.once('exit', resolve));
  killGroup(child);
  return gone;
}
process.on('exit', () => owned.forEach(killGroup));
// A stop by a signal ends this process as the signal would, whatever the drivers' own handlers do (some
// only close their browser and carry on); the exit runs theirs and ours.
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP'])
  process.on(signal, () => process.exit(128 + constants.signals[signal]));

// Every method of the session or engine, with a deadline named after the engine and the method.
function guarded(object, name, ms = kCall) {
  return Object.fromEntries(Object.entries(object).map(([method, fn]) => [method,
    (...args) => within(Promise.resolve().then(() => fn(...args)), ms, `${name} ${method}`)]));
}

export const kEngines = ['chromium', 'firefox', 'webkit'];

// Keys as Playwright names them ("Tab", "Digit3", "Alt+KeyI", "Control+L"), for each engine.
const parts = (chord) => chord.split('+');

async function playwright() {
  const { chromium } = require('playwright-core');
  const browser = await chromium.launch({ executablePath: process.env.HC_CHROMIUM || '/usr/bin/chromium',
                                          timeout: kStart });
  return {
    async session() {
      const context = await browser.newContext({ viewport: kViewport });
      const page = await context.newPage();
      return {
        goto: (url) => page.goto(url).then(() => {}),
        reload: () => page.reload().then(() => {}),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        click: (x, y) => page.mouse.click(x, y),
        press: (chord) => page.keyboard.press(chord),
        screenshot: (path) => page.screenshot({ path }),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

async function puppeteer() {
  const { default: driver } = await import('puppeteer-core');
  const browser = await driver.launch({ browser: 'firefox', headless: true, timeout: kStart, protocolTimeout: kCall,
                                        executablePath: process.env.HC_FIREFOX || '/usr/bin/firefox-esr' });
  return {
    async session() {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(kViewport);
      return {
        goto: (url) => page.goto(url).then(() => {}),
        reload: () => page.reload().then(() => {}),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        click: (x, y) => page.mouse.click(x, y),
        async press(chord) {
          const keys = parts(chord);
          for (const k of keys.slice(0, -1)) await page.keyboard.down(k);
          await page.keyboard.press(keys[keys.length - 1]);
          for (const k of keys.slice(0, -1).reverse()) await page.keyboard.up(k);
        },
        screenshot: (path) => page.screenshot({ path }),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// An X display of its own for the MiniBrowser, which has no headless mode: Xvfb picks a free one and says
// which on a pipe of ours. It is never reset: by default an X server resets when its last client leaves, and
// a MiniBrowser that starts in that moment cannot open the display, ends, and leaves WebKitWebDriver
// waiting for it without end (a session ends, the next starts at once; the more so on a loaded machine).
async function xvfb() {
  const server = own('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const said = new Promise((resolve, reject) => {
    let text = '';
    server.on('error', reject);
    server.on('exit', (code, signal) => reject(new Error(`Xvfb ended (${signal || code}) before it had a display`)));
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
  });
  try {
    const display = await within(said, kStart, 'Xvfb -displayfd');
    return { display, stop: () => stopGroup(server) };
  } catch (error) {
    await stopGroup(server);
    throw error;
  } finally {
    server.stdio[3].destroy();
  }
}

// A free port for the WebDriver server: the system's pick, given back at once.
async function freePort() {
  const { createServer } = await import('node:net');
  return new Promise((resolve, reject) => {
    const s = createServer().on('error', reject).listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver on a free port of the display, once it answers; a port taken meanwhile by another
// program makes it end, and another port is tried.
// What the driver and its browsers said (kept in a file, so that no pipe holds this process), for a failure.
async function webdriver(display, log) {
  for (let attempt = 1; ; ++attempt) {
    const port = await freePort();
    const out = openSync(log, 'a');
    const server = own(process.env.HC_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
                       { stdio: ['ignore', out, out], env: { ...process.env, DISPLAY: display } });
    closeSync(out);
    const url = `http://127.0.0.1:${port}`;
    const ended = new Promise((resolve) => server.once('exit', (code, signal) => resolve(signal || code)));
    const deadline = Date.now() + kStart;
    let why = null;
    while (why === null) {
      const answer = await Promise.race([
        fetch(url + '/status', { signal: AbortSignal.timeout(2000) }).then((r) => r.ok, () => false),
        ended.then((code) => `ended (${code})`),
      ]);
      if (answer === true) return { url, stop: () => stopGroup(server) };
      if (typeof answer === 'string') why = answer;
      else if (Date.now() > deadline) why = `did not answer within ${kStart} ms`;
      else await new Promise((r) => setTimeout(r, 50));
    }
    await stopGroup(server);
    if (attempt === 2) throw new Error(`WebKitWebDriver on port ${port} ${why}`);
  }
}

async function selenium() {
  const { Builder, Key } = require('selenium-webdriver');
  const x = await xvfb();
  const logs = mkdtempSync(join(tmpdir(), 'hc-webkit-'));
  const log = join(logs, 'webdriver.log');
  const said = () => readFileSync(log, 'utf8').trim().split('\n').slice(-20).join('\n');
  let server;
  try {
    server = await webdriver(x.display, log);
  } catch (error) {
    await x.stop();
    error.message += `\n${said()}`;
    rmSync(logs, { recursive: true, force: true });
    throw error;
  }
  // A session whose browser never connects (WebKitWebDriver waits for it without end, whatever became of
  // it) is asked for once more, of a driver started anew; what went wrong is said on stderr.
  const retried = async () => {
    try {
      return await start();
    } catch (error) {
      process.stderr.write(`WebKit: a browser's start failed, tried once more: ${error.message}\n`);
      await server.stop();
      server = await webdriver(x.display, log);
      return start();
    }
  };
  const keyOf = (k) => ({ Tab: Key.TAB, Enter: Key.ENTER, Escape: Key.ESCAPE, Control: Key.CONTROL, Alt: Key.ALT,
                          Shift: Key.SHIFT }[k] ?? (/^(Key|Digit)./.test(k) ? k.slice(-1).toLowerCase() : k));
  const sessions = new Set();
  // A MiniBrowser of its own: WebKitWebDriver starts it and answers once it is connected.
  const start = async () => {
    const driver = await within(new Builder().usingServer(server.url).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: process.env.HC_WEBKIT_BROWSER || kWebKit, args: ['--automation'] },
    }).build(), kBrowserStart, 'WebKitWebDriver new session (MiniBrowser start)').catch((error) => {
      error.message += `\nWebKitWebDriver said:\n${said()}`;
      throw error;
    });
    sessions.add(driver);
    // Within the driver's own answers: a script and a load that never end fail rather than wait.
    await driver.manage().setTimeouts({ script: kCall - 5000, pageLoad: kCall - 5000 });
    return driver;
  };
  return {
    async session() {
      const driver = await retried();
      // The window's size that gives the page the viewport asked for.
      await driver.manage().window().setRect({ x: 0, y: 0, ...kViewport });
      const [w, h] = await driver.executeScript('return [innerWidth, innerHeight]');
      await driver.manage().window().setRect({ width: 2 * kViewport.width - w, height: 2 * kViewport.height - h });
      return {
        goto: (address) => driver.get(address),
        reload: () => driver.navigate().refresh(),
        async evaluate(fn, arg) {
          const answer = await driver.executeAsyncScript(
            `const done = arguments[arguments.length - 1];
             Promise.resolve().then(() => (${fn})(arguments[0]))
               .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`,
            arg);
          if (answer.error) throw new Error(answer.error);
          return answer.value;
        },
        click: (px, py) => driver.actions().move({ x: Math.round(px), y: Math.round(py), origin: 'viewport' })
          .click().perform(),
        async press(chord) {
          const keys = parts(chord).map(keyOf);
          let actions = driver.actions();
          for (const k of keys.slice(0, -1)) actions = actions.keyDown(k);
          actions = actions.keyDown(keys[keys.length - 1]).keyUp(keys[keys.length - 1]);
          for (const k of keys.slice(0, -1).reverse()) actions = actions.keyUp(k);
          await actions.perform();
        },
        async screenshot(path) { writeFileSync(path, Buffer.from(await driver.takeScreenshot(), 'base64')); },
        async close() {
          sessions.delete(driver);
          await driver.quit();
        },
      };
    },
    async close() {
      await Promise.all([...sessions].map((d) => within(d.quit(), 10000, 'WebKitWebDriver quit').catch(() => {})));
      await server.stop();
      await x.stop();
      rmSync(logs, { recursive: true, force: true });
    },
  };
}

// A session's start: a browser's start, another of a driver started anew, and the window's size.
const kSessionStart = 2 * kBrowserStart + kStart + kCall;
// What a test may take at most, its session's start included, on a loaded machine.
export const kTestDeadline = kSessionStart + 120000;

// The engine, launched, with a deadline on each of its calls; its sessions end with it.
export async function launchEngine(name) {
  const launch = { chromium: playwright, firefox: puppeteer, webkit: selenium }[name];
  if (!launch) throw new Error(`no engine ${name} (${kEngines.join(', ')})`);
  const { session, ...rest } = await within(launch(), 2 * kStart, `${name} start`);
  return {
    ...guarded(rest, name),
    session: async () => guarded(await within(session(), kSessionStart, `${name} session`), name),
  };
}

// Waits until fn(arg), run in the page, gives something true, and returns that; fails at the deadline.
export async function waitFor(session, fn, arg, what, timeout = kDeadline) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await session.evaluate(fn, arg);
      if (last) return last;
    } catch (error) {
      // A page that is loading anew has nothing to run in yet.
      last = error;
    }
    if (Date.now() > deadline) throw new Error(`waited ${timeout} ms for ${what}; last: ${last}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}
