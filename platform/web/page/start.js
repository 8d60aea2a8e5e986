// Starts the game in the page: checks the browser, loads the files the game reads from its folder and the
// program, and says in Japanese what went wrong instead of leaving the page blank.
import { Desk } from './desk.js';

(async () => {
  const notice = document.getElementById('notice');
  const say = (text) => { notice.textContent = text; notice.hidden = false; };
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('このブラウザーは WebAssembly に対応していないため、ゲームを始められません。');
    return;
  }
  let createHueCracker;
  try {
    ({ default: createHueCracker } = await import('./huecracker.js'));
  } catch {
    say('ゲームのプログラム (huecracker.js) を読み込めませんでした。');
    return;
  }
  try {
    // A file the site does not have is left out: the game then reports it as the desktop game does.
    // On a dense screen the pictures at twice the pixels too; the game takes them when they are there.
    const names = ['IMAGE.BMP', 'Image2.bmp', 'HueCracker.HLP'];
    if (window.devicePixelRatio > 1) names.push('IMAGE@2x.BMP', 'Image2@2x.bmp');
    const files = await Promise.all(names.map(async (name) => {
      try {
        const response = await fetch(name, { cache: 'no-cache' });
        return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
      } catch {
        return null;
      }
    }));
    await document.fonts.load('12px HCGothic', 'ＨｕｅＣｒａｃｋｅｒ');
    const desk = new Desk(document.getElementById('desk'), notice);
    let aborted = false;
    await createHueCracker({
      desk,
      preRun: [(module) => {
        desk.attach(module);
        module.FS.mkdir('/game');
        for (const file of files) if (file) module.FS.writeFile('/game/' + file[0], file[1]);
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (reason) => {
        aborted = true;
        say('ゲームを始められませんでした（理由: ' + reason + '）。');
      },
    });
    if (aborted) return;
  } catch (error) {
    say('ゲームを始められませんでした（理由: ' + (error && error.message || error) + '）。');
  }
})();
