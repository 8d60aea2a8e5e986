// Starts the game in the page: checks the browser, loads the files the game reads from its folder and the
// program, and says in Japanese what went wrong instead of leaving the page blank.
import { Desk } from './desk.js';
import { density } from './fit.js';
import { newBuildReady } from './offline.js';
// The program's loader, bundled with the page's modules at build time.
import createHueCracker from './huecracker.js';

// The start runs once the bundle has been evaluated, not under its top level: where a debugger is attached
// (DevTools, a test's driver), the browser otherwise parses the whole bundle again for the source positions
// of the first request's stack. A promise's callback, as some older browsers with modules lack queueMicrotask.
Promise.resolve().then(async () => {
  const notice = document.getElementById('notice');
  // The page's notice that the game is loading shows only where the start takes a while. Laid out now, before
  // the game's font has come, its text would be set in the system's fallback font, looked up for it alone,
  // in the middle of the start (about 3 ms).
  notice.hidden = true;
  const slow = setTimeout(() => { notice.hidden = false; }, 400);
  const say = (text) => { notice.textContent = text; notice.hidden = false; };
  const failed = (error) => say('ゲームを始められませんでした（理由: ' + (error && error.message || error) + '）。');
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('このブラウザーは WebAssembly に対応していないため、ゲームを始められません。');
    return;
  }
  // The program is fetched first and compiled in the background once its bytes are there; every start of it,
  // the first and each one after the game ended, is a new instance of this one compiled module.
  const bytes = fetch('huecracker.wasm').then((response) => {
    if (!response.ok) throw new Error('huecracker.wasm: ' + response.status);
    return response.arrayBuffer();
  });
  const program = bytes.then((b) => WebAssembly.compile(b));
  program.catch(() => {});
  // A file the site does not have is left out: the game then reports it as the desktop game does.
  const load = async (name) => {
    try {
      const response = await fetch(name);
      return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
    } catch {
      return null;
    }
  };
  try {
    // Where the desk is shown at more than one device pixel to a logical one, the pictures at twice the
    // pixels too, the game's own ones (the res/ folder, as the program names them) and its files'; the game
    // takes those that are there.
    const dense = density() > 1;
    // The help file is not among them: the program never reads it, the help page fetches it when it opens.
    const names = ['IMAGE.BMP', 'Image2.bmp'];
    if (dense) names.push('IMAGE@2x.BMP', 'Image2@2x.bmp');
    const pictures = dense ? load('res/dense.json').then((list) => {
      const own = list ? JSON.parse(new TextDecoder().decode(list[1])) : [];
      return Promise.all(own.filter((n) => /^[\w/]+@2x\.bmp$/.test(n)).map((n) => load('res/' + n)));
    }) : [];
    // The files and the font are awaited only where the program needs them, just before it starts: its loader
    // sets up and its instance is made meanwhile.
    const ready = Promise.all([Promise.all(names.map(load)), pictures,
                               document.fonts.load('12px HCGothic', 'ＨｕｅＣｒａｃｋｅｒ')]);
    ready.catch(() => {});
    // The desk and the loader are set up once the program's bytes are there (the page's head asked for them),
    // so that they run beside its compile rather than before it.
    await bytes.catch(() => {});
    // Starting again after the game ended loads nothing: the files are read once. Where a newer build has
    // been kept meanwhile, the page is loaded anew instead, from it.
    let loaded;
    const again = () => (newBuildReady() ? location.reload() : play().catch(failed));
    const play = () => createHueCracker({
      desk: new Desk(document.getElementById('desk'), notice, { again }),
      // The module compiled above (Emscripten's own loader would fetch it only now); the instance is handed
      // over once the files are there too, and the program runs at once.
      instantiateWasm: (imports, receive) => {
        const instance = program.then(async (module) => [await WebAssembly.instantiate(module, imports), module]);
        Promise.all([instance, ready]).then(([[made, module], got]) => {
          loaded = got;
          receive(made, module);
        }).catch(failed);
        return {};
      },
      preRun: [(module) => {
        // From here to the main window is the program's own start (the benchmark reads both marks).
        performance.mark('hc-program-start');
        clearTimeout(slow);
        module.desk.attach(module, new Map([...loaded[0], ...loaded[1]].filter(Boolean)));
      }],
      // The program's main() returns as soon as the splash waits for its frame, and the loader then ends the
      // program by throwing an exit status, which it catches itself at once: that throw costs more than a
      // millisecond just as the splash's frame is due (the browser builds the exception's message and, with
      // a debugger attached, its stack). Nothing else ends the program that way (it never calls exit()).
      quit: () => {},
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (reason) => say('ゲームを始められませんでした（理由: ' + reason + '）。'),
    });
    await play();
  } catch (error) {
    failed(error);
  }
});
