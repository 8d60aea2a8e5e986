// A small driver of the page that is the same on the three browser engines: Chromium (playwright-core),
// Firefox (puppeteer-core over WebDriver BiDi, Debian's firefox-esr) and WebKit (selenium-webdriver and
// Debian's WebKitWebDriver with its MiniBrowser, on an Xvfb display of its own). A session is one visitor
// with a browser profile of its own, kept across its loads; each sees the page at 1024 x 720.
// No engine is downloaded: each is Debian's, found at its path (HC_CHROMIUM, HC_FIREFOX, HC_WEBKIT_BROWSER).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';

const require = createRequire(import.meta.url);
const kViewport = { width: 1024, height: 720 };
const kWebKit = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kDeadline = 15000;

export const kEngines = ['chromium', 'firefox', 'webkit'];

// Keys as Playwright names them ("Tab", "Digit3", "Alt+KeyI", "Control+L"), for each engine.
const parts = (chord) => chord.split('+');

async function playwright() {
  const { chromium } = require('playwright-core');
  const browser = await chromium.launch({ executablePath: process.env.HC_CHROMIUM || '/usr/bin/chromium' });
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
  const browser = await driver.launch({ browser: 'firefox', headless: true,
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

// An X display of its own for the MiniBrowser, which has no headless mode: Xvfb picks a free one.
function xvfb() {
  return new Promise((resolve, reject) => {
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                         { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let said = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
    server.stdio[3].on('data', (chunk) => {
      said += chunk;
      if (said.includes('\n')) resolve({ display: ':' + said.trim(), stop: () => server.kill() });
    });
  });
}

// A free port for the WebDriver server: the system's pick, given back at once.
async function freePort() {
  const { createServer } = await import('node:net');
  return new Promise((resolve) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function webdriverUp(url, deadline) {
  for (;;) {
    try {
      if ((await fetch(url + '/status')).ok) return;
    } catch {
      // Not listening yet.
    }
    if (Date.now() > deadline) throw new Error('WebKitWebDriver did not start');
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function selenium() {
  const { Builder, Key } = require('selenium-webdriver');
  const x = await xvfb();
  const port = await freePort();
  const server = spawn(process.env.HC_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
                       { stdio: 'ignore', env: { ...process.env, DISPLAY: x.display } });
  const url = `http://127.0.0.1:${port}`;
  await webdriverUp(url, Date.now() + kDeadline);
  const keyOf = (k) => ({ Tab: Key.TAB, Enter: Key.ENTER, Escape: Key.ESCAPE, Control: Key.CONTROL, Alt: Key.ALT,
                          Shift: Key.SHIFT }[k] ?? (/^(Key|Digit)./.test(k) ? k.slice(-1).toLowerCase() : k));
  const sessions = new Set();
  return {
    async session() {
      const driver = await new Builder().usingServer(url).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: process.env.HC_WEBKIT_BROWSER || kWebKit, args: ['--automation'] },
      }).build();
      sessions.add(driver);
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
      for (const driver of sessions) await driver.quit().catch(() => {});
      server.kill();
      x.stop();
    },
  };
}

// The engine, launched; its sessions end with it.
export function launchEngine(name) {
  const launch = { chromium: playwright, firefox: puppeteer, webkit: selenium }[name];
  if (!launch) throw new Error(`no engine ${name} (${kEngines.join(', ')})`);
  return launch();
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
